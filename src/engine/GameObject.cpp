/*
 * Keeps an object's cached activity in step with its parents and passes changes on to its
 * components. SetActive recomputes the flag down the subtree; components wake or stop only where
 * it flipped and the scene is live.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace kw {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), transform_(*this), name_(std::move(name)) {
    scene.NoteName(name_);
}

void GameObject::setName(std::string name) {
    name_ = std::move(name);
    scene_->NoteName(name_);
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // Cached answers, nulls included, may be wrong once this component is in.
    lookups_.clear();
    components_.push_back(std::move(component));
    if (scene_->live() && activeInHierarchy_) c.WakeAndEnable();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool wasActive = activeInHierarchy_;
    Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (wasActive != activeInHierarchy_) ApplyActivity(wasActive);
    // Children read this object's flag, so it must be settled before they refresh.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ApplyActivity(bool wasActive) {
    if (!scene_->live()) return;
    // An index stays usable if waking a component attaches another and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!wasActive) {
            c.WakeAndEnable();
        } else {
            c.Disable();
            c.StopAllCoroutines();
        }
    }
}

bool GameObject::SendMessage(std::string_view method) {
    bool handled = false;
    // The call stands left of `||`, so one component's success does not short-circuit the rest.
    for (size_t i = 0; i < components_.size(); ++i)
        handled = components_[i]->ReceiveMessage(method) || handled;
    return handled;
}

}  // namespace kw
