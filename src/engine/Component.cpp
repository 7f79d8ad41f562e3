/*
 * Drives a component's lifecycle callbacks from its flags. Each flag is set before its callback
 * runs, so a callback that enables or disables the component again finds the new state and nothing
 * is called twice.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace kw {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag changes, with no callback.
    if (!owner_->scene().live() || !owner_->activeInHierarchy()) return;
    if (enabled) WakeAndEnable();
    else Disable();
}

void Component::WakeAndEnable() {
    if (!awoken_) { awoken_ = true; Awake(); }
    // Checked after Awake, which may itself have disabled the component or deactivated its object.
    if (!enabled_ || onEnableCalled_ || !owner_->activeInHierarchy()) return;
    onEnableCalled_ = true;
    engine().JoinNextFrame(*this);
    OnEnable();
}

void Component::Disable() {
    engine().LeavePasses(*this);
    if (!onEnableCalled_) return;
    onEnableCalled_ = false;
    OnDisable();
}

void Component::End() {
    Disable();
    if (awoken_) OnDestroy();
    // After OnDestroy, which may still start one.
    engine().routines().StopAll(*this);
    // Last, so OnDestroy still runs with the lifetime alive.
    lifetime_.end();
}

void Component::StartCoroutine(Routine routine) {
    if (lifetime_.alive()) engine().routines().Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() { engine().routines().StopAll(*this); }

}  // namespace kw
