/*
 * Moves bodies and finds trigger contacts, one fixed step at a time. Each step places every
 * collider still taking part, moves the bodies against those placed shapes, then compares the
 * shapes to find contacts that begin, last or end. The stages share placed_, so their order
 * matters: a moved body shifts its own entries for the bodies and the contact search that follow.
 * Events are gathered first and delivered last, because handlers may change the registration
 * lists. The static queries bypass placed_ and read the registered colliders directly.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace kw {

namespace {

constexpr float kSkin = 1e-4f;  // left between a pushed-out body and the wall
constexpr int kMaxSubsteps = 64;
constexpr int kPushIterations = 4;

// A request on an ancestor counts as well as one on the object itself, so the walk goes up to the
// root.
bool AboutToBeDestroyed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return true;
    return false;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void Physics::Add(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.push_back({&collider, {}});
}

void Physics::Remove(Collider& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    collider.present_ = false;
    // Members and contacts hold bare pointers, so both lists must let go of the collider here.
    // placed_ is rebuilt at the start of the next step.
    std::erase_if(colliders_, [&](const Member& m) { return m.collider == &collider; });
    // Its contacts end without an Exit.
    std::erase_if(contacts_, [&](const Contact& c) { return c.body == &collider || c.trigger == &collider; });
}

void Physics::Add(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    bodies_.push_back(&body);
}

void Physics::Remove(Rigidbody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    // A request made before the removal must not move the body when it is registered again.
    body.pendingMove_ = glm::vec3(0.0f);
    Erase(bodies_, &body);
}

size_t Physics::triggerEntersOf(const GameObject& body) const {
    const auto* rb = body.GetComponent<Rigidbody>();
    return rb ? rb->triggerEnters() : 0;
}

template <class Visit>
void Physics::ForEachStaticSolid(Visit&& visit) const {
    for (const Member& m : colliders_) {
        const Collider& c = *m.collider;
        if (!c.isTrigger && !c.attachedRigidbody() && !AboutToBeDestroyed(c.gameObject())) visit(m.shape.Of(c));
    }
}

std::vector<WorldShape> Physics::StaticSolids() const {
    std::vector<WorldShape> solids;
    ForEachStaticSolid([&](const WorldShape& solid) { solids.push_back(solid); });
    return solids;
}

// Called by the follow camera every frame: it visits the solids in place rather
// than gathering them into a list first.
std::optional<float> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float reach) const {
    std::optional<float> nearest;
    ForEachStaticSolid([&](const WorldShape& solid) {
        if (solid.round()) return;
        // The nearest hit so far becomes the reach of the next test: with a reach of 10 and a hit
        // at 4, later boxes are tried only up to 4.
        if (auto t = RayMeetsBox(origin, direction, nearest.value_or(reach), solid)) nearest = t;
    });
    return nearest;
}

void Physics::FixedStep(float) {
    PlaceColliders();
    for (Rigidbody* body : bodies_) MoveBody(*body);
    FindContacts();
}

void Physics::PlaceColliders() {
    placed_.clear();
    for (Member& m : colliders_) {
        Collider* c = m.collider;
        // FindContacts reads this flag later to tell an Exit from a contact that ends silently.
        c->present_ = !AboutToBeDestroyed(c->gameObject());
        if (!c->present_) continue;
        Rigidbody* body = c->attachedRigidbody();
        // An unregistered body counts as none: its colliders still block others and still act as
        // triggers, but they start no contacts as members.
        placed_.push_back({c, body && body->registered_ ? body : nullptr, m.shape.Of(*c)});
    }
}

void Physics::MoveBody(Rigidbody& body) {
    const glm::vec3 move = body.pendingMove_;
    // Cleared before the early return, so that a kinematic body does not store up requests.
    body.pendingMove_ = glm::vec3(0.0f);
    if (body.isKinematic || AboutToBeDestroyed(body.gameObject())) return;

    // Only the first round solid collider is held against the solids; the body's other colliders
    // are carried along. Without such a collider the body moves by the whole request, unhindered.
    auto mover = std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) {
        return p.body == &body && p.shape.round() && !p.collider->isTrigger;
    });
    glm::vec3 total = move;
    if (mover != placed_.end()) {
        // Small steps, each followed by pushing out of whatever solid it entered:
        // a push-out keeps only the motion along the wall, so the body slides.
        WorldShape shape = mover->shape;
        // Half a radius a step keeps the shape from jumping over thin walls: radius 0.35 gives
        // 0.175, so a move of 0.5 takes 3 steps. The floor of 0.01 avoids dividing by a zero
        // radius.
        const float stepLength = std::max(shape.radius * 0.5f, 0.01f);
        // At least one step runs even for a zero move, which is how a resting body gets pushed out
        // of a solid. Beyond 64 steps each one grows longer instead.
        const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(move) / stepLength)), 1, kMaxSubsteps);
        const glm::vec3 step = move / static_cast<float>(steps);
        total = glm::vec3(0.0f);
        for (int i = 0; i < steps; ++i) {
            shape.Translate(step);
            total += step;
            // Leaving one solid can push the shape into another, as in a corner, so the passes
            // repeat until one finds nothing to push or the limit is reached.
            for (int pass = 0; pass < kPushIterations; ++pass) {
                bool pushed = false;
                for (const Placed& solid : placed_) {
                    // Colliders of other bodies are obstacles too, met where they stand now: moved
                    // already if their body came earlier in bodies_.
                    if (solid.collider->isTrigger || (solid.body == &body)) continue;
                    if (auto out = Penetrate(shape, solid.shape, true)) {
                        const glm::vec3 push = out->normal * (out->depth + kSkin);
                        shape.Translate(push);
                        total += push;
                        pushed = true;
                    }
                }
                if (!pushed) break;
            }
        }
    }
    body.transform().setPosition(body.transform().position() + total);
    for (Placed& p : placed_)
        if (p.body == &body) p.shape.Translate(total);
}

void Physics::FindContacts() {
    for (Contact& c : contacts_) c.touched = false;
    events_.clear();
    for (const Placed& member : placed_) {
        if (!member.body) continue;
        for (const Placed& trigger : placed_) {
            if (!trigger.collider->isTrigger || trigger.body == member.body) continue;
            if (!Overlaps(member.shape, trigger.shape)) continue;
            // When both colliders are triggers on bodies, the pair comes up once in each order;
            // matching either order keeps it a single contact.
            auto known = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                return (c.body == member.collider && c.trigger == trigger.collider) ||
                       (c.body == trigger.collider && c.trigger == member.collider);
            });
            if (known == contacts_.end()) {
                // Stored as touched already, so that meeting the pair again in this step does not
                // add a Stay to the Enter.
                contacts_.push_back({member.collider, trigger.collider, true});
                ++member.body->triggerEnters_;
                events_.push_back({Event::Kind::Enter, member.collider, trigger.collider});
            } else if (!known->touched) {  // two triggers on two bodies meet twice
                known->touched = true;
                events_.push_back({Event::Kind::Stay, known->body, known->trigger});
            }
        }
    }
    // What is still untouched no longer overlaps or has lost a collider from placed_.
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->touched) { ++it; continue; }
        // One of them is about to be destroyed: the contact ends silently.
        if (it->body->present_ && it->trigger->present_)
            events_.push_back({Event::Kind::Exit, it->body, it->trigger});
        it = contacts_.erase(it);
    }
    // Handlers may disable, deactivate or destroy anything: each call checks
    // that both colliders still take part.
    for (const Event& e : events_) Deliver(e);
}

void Physics::Deliver(const Event& event) {
    Collider* member = event.body.get();
    Collider* trigger = event.trigger.get();
    if (!member || !trigger || !member->registered() || !trigger->registered()) return;
    Rigidbody* body = member->attachedRigidbody();
    CallOn(body ? body->gameObject() : member->gameObject(), event.kind, *trigger);
    // The first call may have disabled either collider, so both are looked at again before the
    // second.
    if (member->registered() && trigger->registered()) CallOn(trigger->gameObject(), event.kind, *member);
}

void Physics::CallOn(GameObject& target, Event::Kind kind, Collider& other) {
    const auto& components = target.components();
    // Walked by index with the size read anew each turn, since a handler may change the list while
    // it is being walked.
    for (size_t i = 0; i < components.size(); ++i) {
        if (!target.activeInHierarchy()) return;
        Component& c = *components[i];
        if (!c.enabled()) continue;
        switch (kind) {
            case Event::Kind::Enter: c.OnTriggerEnter(other); break;
            case Event::Kind::Stay: c.OnTriggerStay(other); break;
            case Event::Kind::Exit: c.OnTriggerExit(other); break;
        }
    }
}

}  // namespace kw
