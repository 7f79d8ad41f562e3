#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "engine/Component.h"

namespace kw {

class Transform;

// Moves the follow camera's target about on the player, so the follow camera
// itself keeps its one rule. While walking the target rests at `walkingPoint`,
// heading straight ahead: the camera trails the player. While the player is
// held in a station whose volume carries a child named "cameraView", the target
// takes that child's place and heading (relative to the station's pose, which
// is the player's there): the camera's damping then swings it round to watch
// the exercise from the side or the front, framed as the station wants.
// The target eases toward its place in scaled time, so a paused game holds it.
class StationCameraAnchor : public Component {
public:
    Transform* anchor = nullptr;  // the follow camera's target, a child of this object
    glm::vec3 walkingPoint{0, 1.2f, 0};
    float easing = 4;  // share of the way covered per second, roughly

    static constexpr char kViewName[] = "cameraView";

    // Forgets the station every physics step; staying in it brings it back.
    void FixedUpdate() override;
    void OnTriggerStay(Collider& volume) override;
    void Update() override;

private:
    struct View {
        glm::vec3 point;
        float heading;
    };
    std::optional<View> view_;
};

}  // namespace kw
