/*
 * Enters colliders and rigid bodies with the physics system while they are enabled and takes them
 * out when disabled, and finds the body a collider belongs to.
 */
#include "engine/Collider.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace kw {

const std::string& Collider::tag() const { return gameObject().tag(); }

// The search begins at the collider's own object, so a body there wins over one on a parent.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::OnEnable() { engine().system<Physics>().Add(*this); }
void Collider::OnDisable() { engine().system<Physics>().Remove(*this); }

void Rigidbody::OnEnable() { engine().system<Physics>().Add(*this); }
void Rigidbody::OnDisable() { engine().system<Physics>().Remove(*this); }

}  // namespace kw
