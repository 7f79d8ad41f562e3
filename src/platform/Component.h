#pragma once
#include <string_view>

#include "platform/Lifetime.h"
#include "platform/Routine.h"

namespace kw {

class Collider;
class Engine;
class GameObject;
class Transform;

// A behaviour on a scene object. The engine calls, in this order over a frame:
// Awake once when its object is first active; OnEnable/OnDisable as activity or
// the enabled flag change; Start once before its first FixedUpdate or Update;
// FixedUpdate and the trigger calls on each fixed step; Update; LateUpdate;
// OnDestroy when the object goes. A disabled component or inactive object gets
// no calls, and its routines stop when its object goes inactive or is destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts `routine` on this component: it runs to its first wait at once.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    const Lifetime& lifetime() const { return lifetime_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A named call: a message from the device side or an animation event.
    // Returns whether this component has a method of that name.
    virtual bool ReceiveMessage(std::string_view /*method*/) { return false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* owner_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
};

}  // namespace kw
