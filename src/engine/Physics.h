#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/CollisionGeometry.h"
#include "engine/EngineSystem.h"
#include "engine/Lifetime.h"

namespace kw {

class Collider;
class GameObject;
class Rigidbody;

// Bodies and trigger contacts: only what a gym needs, no general physics.
// On every fixed step, after every FixedUpdate:
//  1. each non-kinematic body with a movement request moves by it, its round
//     (capsule or sphere) collider sliding along the solid colliders in the way;
//     a body at rest inside a solid (put there by code) is pushed out of it;
//  2. the contacts between bodies' colliders and triggers are found:
//     OnTriggerEnter on the step an overlap begins, OnTriggerStay on every later
//     step while it lasts, OnTriggerExit on the step it ends; each call goes to
//     the enabled components of the body's object and of the trigger's object,
//     with the other collider. A collider that is disabled, deactivated or
//     destroyed ends its contacts without an Exit.
// There are no fixed steps while the time scale is 0, so nothing moves or
// reports then.
class Physics : public EngineSystem {
public:
    void FixedStep(float dt) override;

    // Trigger contacts begun by the body on this object since it was made.
    size_t triggerEntersOf(const GameObject& body) const;

    // The solid colliders that belong to no body (walls, furniture), placed as
    // they stand now.
    std::vector<WorldShape> StaticSolids() const;
    // How far the ray from `origin` along the unit `direction` goes, within
    // `reach`, before it meets a static solid box; nothing when it meets none.
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& direction, float reach) const;

    // Registration, by the components themselves as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

private:
    struct Contact {
        Collider* body;     // a collider of a body
        Collider* trigger;  // the trigger it overlaps
        bool touched;       // seen again on this step
    };
    struct Event {
        enum class Kind { Enter, Stay, Exit } kind;
        Ref<Collider> body, trigger;
    };

    struct Placed {
        Collider* collider;
        Rigidbody* body;  // the registered body it moves with, if any
        WorldShape shape;
    };

    template <class Visit>
    void ForEachStaticSolid(Visit&& visit) const;
    void PlaceColliders();
    void MoveBody(Rigidbody& body);
    void FindContacts();
    void Deliver(const Event& event);
    static void CallOn(GameObject& target, Event::Kind kind, Collider& other);

    struct Member {
        Collider* collider;
        mutable KeptWorldShape shape;  // kept by the const queries too
    };
    std::vector<Member> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> contacts_;

    // Scratch for one step, kept to spare allocations.
    std::vector<Placed> placed_;
    std::vector<Event> events_;
};

}  // namespace kw
