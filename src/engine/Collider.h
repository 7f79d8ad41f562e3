#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"

namespace kw {

class Rigidbody;

// A collision volume on a scene object. A trigger reports contacts and lets
// bodies pass; a solid one blocks them. `isTrigger` may change at any time: the
// physics reads it on every fixed step. The collider takes part only while it is
// enabled on an active object.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };

    explicit Collider(Shape shape) : shape_(shape) {}

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    Shape shape() const { return shape_; }
    const std::string& tag() const;
    // The rigid body this collider moves with: the nearest one on its object or
    // an ancestor, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Whether the physics counts this collider now (enabled, active, not destroyed).
    bool registered() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Shape shape_;
    bool registered_ = false;
    bool present_ = false;  // counted on the current step (not about to be destroyed)
};

// A box of `size` (full extents) in local space; it also stands in for the
// mesh-shaped colliders of the gym (pool edges, equipment).
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
};

// A capsule of total `height` (caps included) along local y, or along local z
// when not `vertical` (a lying capsule).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    bool vertical = true;
};

// Makes its object (with the colliders on it and below it) a body: a body's
// colliders get trigger contacts, and a controller can move it. A kinematic body
// is moved only by code that sets its transform; movement requests are ignored.
class Rigidbody : public Component {
public:
    bool isKinematic = false;

    // Asks the physics to move the body by `displacement` (world space) on the
    // coming fixed step, sliding along solid colliders. Requests add up.
    void RequestMove(const glm::vec3& displacement) { pendingMove_ += displacement; }
    // Trigger contacts begun by this body's colliders since it was made.
    size_t triggerEnters() const { return triggerEnters_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    glm::vec3 pendingMove_{0.0f};
    size_t triggerEnters_ = 0;
    bool registered_ = false;
};

}  // namespace kw
