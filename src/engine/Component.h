#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/Lifetime.h"
#include "engine/Routine.h"

namespace kw {

class Collider;
class Engine;
class GameObject;
class Transform;

// A behaviour on a scene object. The engine calls, in this order:
//  Awake      once, when its object is first active in a loaded scene (at once
//             for a component added to an active object of a loaded scene);
//  OnEnable   right after Awake, and whenever it becomes enabled on an active
//             object; OnDisable whenever that ends;
//  Start      once, at the start of the first frame after its first OnEnable,
//             before any FixedUpdate, Update or LateUpdate of it;
//  FixedUpdate and the trigger calls on each fixed step, Update, LateUpdate:
//             every frame from the one that began after it was enabled. One
//             created or enabled during a frame waits for the next, so a pass
//             never reaches a component that has not had its Start;
//  OnDestroy  when its object goes (after OnDisable), if it was ever awake.
// A disabled component or inactive object gets no calls, and its routines stop
// when its object goes inactive or is destroyed. Callbacks may create, enable
// and destroy objects at any of these points, teardown included.
// The frame's three passes, as bits: a component takes part only in the passes
// whose call it overrides, so a big scene's walk skips what would do nothing.
enum PassCall : std::uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4, kEveryPass = 7 };
constexpr int kPassCount = 3;  // pass k is bit 1 << k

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
    // Ignored once the component has been destroyed.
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

    // The runtime's side of the calls above.
    void WakeAndEnable();  // Awake if not yet, OnEnable if enabled and active
    void Disable();        // OnDisable if enabled; leaves the passes
    void End();            // Disable, OnDestroy, stops its routines, ends its lifetime

    GameObject* owner_ = nullptr;
    Lifetime lifetime_;
    std::uint8_t passCalls_ = kEveryPass;  // which of the frame's passes call it
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool joined_ = false;  // takes part in the frame's passes
    size_t passIndex_[kPassCount] = {};  // where in each pass's list, while it does
};

// The passes a component of type T takes part in. A call it does not override
// is Component's empty one; where the override cannot be seen from here (not
// public), the pass calls it as before.
template <class T>
constexpr std::uint8_t PassCallsOf() {
    std::uint8_t calls = kEveryPass;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        calls &= ~kFixedUpdatePass;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        calls &= ~kUpdatePass;
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        calls &= ~kLateUpdatePass;
    return calls;
}

}  // namespace kw
