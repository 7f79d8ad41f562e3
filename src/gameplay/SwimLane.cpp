/*
 * Turns sideways input into a place on the lane's x axis and writes the player's whole pose each
 * physics step while he swims. The place is read back from the transform every time, so only the
 * facing and the last steered side carry over between steps.
 */
#include "gameplay/SwimLane.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "gameplay/StationCameraAnchor.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ThirdPersonController.h"
#include "engine/Transform.h"

namespace kw {

bool SwimLane::Swimming() const {
    const auto* animator = gameObject().GetComponent<Animator>();
    return animator && animator->GetBool("Water");
}

float SwimLane::LaneWayOf(float sideways) const {
    glm::vec3 screenRight(1, 0, 0);
    if (const Camera* camera = Camera::main(engine())) screenRight = camera->transform().right();
    // Seen from the far side the two right vectors oppose, so their product is negative and a
    // press to the right gives -1.
    return glm::dot(screenRight, lane->right()) * sideways >= 0 ? 1.0f : -1.0f;
}

void SwimLane::FixedUpdate() {
    if (!lane || !Swimming()) return;
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->isKinematic = true;
    auto* anchor = gameObject().GetComponent<StationCameraAnchor>();
    if (anchor) anchor->setEnabled(false);

    const auto* input = gameObject().GetComponent<ThirdPersonInput>();
    const float sideways = input ? input->horizontal() : 0.0f;
    const float side = sideways > 0 ? 1.0f : sideways < 0 ? -1.0f : 0.0f;
    // Only a new press picks the direction; choosing again while it is held would undo the turn at
    // the wall.
    if (side != 0 && side != steered_) facing_ = LaneWayOf(sideways);
    steered_ = side;
    glm::vec3 along = lane->InverseTransformPoint(transform().position());
    if (side != 0) {
        along.x += facing_ * speed * std::min(std::abs(sideways), 1.0f) * engine().time().fixedDeltaTime;
        // At reach 1.6, a step to 1.62 turns him to face -1 and the clamp below puts him at 1.6.
        if (std::abs(along.x) >= reach) facing_ = along.x > 0 ? -1.0f : 1.0f;  // the turn at the wall
    }
    transform().setPosition(lane->TransformPoint({std::clamp(along.x, -reach, reach), 0, 0}));
    const float laneHeading = lane->eulerAngles().y;
    const float heading = laneHeading + 90 * facing_;  // a heading of 90 faces the lane's +x
    transform().setEulerAngles({0, heading, 0});
    if (anchor && anchor->anchor) {
        anchor->anchor->localPosition = cameraPoint;
        anchor->anchor->setLocalEulerAngles({0, laneHeading - heading, 0});  // the lane's heading in the world
    }
}

}  // namespace kw
