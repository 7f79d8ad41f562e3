#pragma once
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace kw {

class Transform;

// Keeps the player in a lane of the pool once in the water (the animator's
// "Water" set): lying along the lane, on its centre line, with the whole body
// short of the walls, so no lane rope or coping ever passes through it.
// Sideways steering (the input that fills the swimming bar) swims him along
// the lane: a press toward a side of the screen turns him that way, and while
// it is held he swims lengths, turning at each wall. Steering forward or back
// leaves him in his lane. The body is kinematic meanwhile: the lane, not
// the walking controller, moves him. The station anchor beside it is switched
// off for the swim and its target (the follow camera's) keeps the lane's
// heading, so the camera watches from the pool's side and does not swing
// round at every turn.
class SwimLane : public Component {
public:
    Transform* lane = nullptr;          // its centre line: the local x axis, through its origin
    float reach = 1.6f;                 // how far along the line the player's origin may go, either way
    float speed = 1.4f;                 // metres per second at full sideways tilt
    glm::vec3 cameraPoint{0, 0.9f, 0};  // where the camera's target rests on the swimmer

    // After the walking controller's step, which it overrides.
    void FixedUpdate() override;

private:
    bool Swimming() const;
    // +1 or -1 along the lane's x axis: where the screen's sideways input points.
    float LaneWayOf(float sideways) const;

    float facing_ = 1;   // along the lane's x axis
    float steered_ = 0;  // the side last steered to, -1, 0 or 1
};

}  // namespace kw
