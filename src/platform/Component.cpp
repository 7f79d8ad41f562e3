/*
 * Reaches the scene and engine through the owning object, and turns changes of the enabled flag
 * into lifecycle calls. In a scene that is not live, or on an inactive object, only the flag
 * changes.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kw {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_->scene().live() || !owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!awoken_) { awoken_ = true; Awake(); }
        // Checked again because Awake may have disabled this component.
        if (!onEnableCalled_ && enabled_) { onEnableCalled_ = true; OnEnable(); }
    } else if (onEnableCalled_) {
        // Cleared before the call, so enabling again from inside OnDisable still brings an
        // OnEnable.
        onEnableCalled_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Routine routine) { engine().routines().Start(*this, std::move(routine)); }

void Component::StopAllCoroutines() { engine().routines().StopAll(*this); }

}  // namespace kw
