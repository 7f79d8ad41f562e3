#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/Component.h"

namespace kw {

class GameObject;
class Image;
class Text;
class Transform;

// Guides the player to the current destination: while it is in view a marker
// floats over it with the distance; while it is out of view an arrow at a fixed
// place on screen turns toward it, with the distance beside it. Distances are
// measured from the camera, in metres. Switched on and off by the controller;
// while on without a destination it hides the arrow and the marker, and
// without a camera it leaves them alone.
class IntelligentDistanceCalculator : public Component {
public:
    Transform* playerCamera = nullptr;  // carries the Camera the view is measured from
    Transform* targetDestination = nullptr;
    GameObject* arrow2D_Object = nullptr;  // drawn pointing up; turned toward the destination
    Image* arrowImage = nullptr;
    Image* destinatonImage = nullptr;
    Text* distanceWithArrow_Text = nullptr;
    Text* distanceOnDestination_Text = nullptr;
    glm::vec3 destinationPosition{0.0f};  // screen pixels from the bottom-left, z the depth
    float totalDistance = 0;

    // After the follow camera has moved, so the marker sits where the frame is drawn.
    void LateUpdate() override;

private:
    void PointArrow(const glm::vec3& destination);
    void PlaceMarker(const glm::vec3& destination);
};

// How the read-outs write a distance: the nearest whole metre, a half going to
// the even neighbour, followed by "m" ("12m").
std::string MetresText(float metres);

// Degrees clockwise from straight up that the arrow points for a destination at
// `inCamera` (the camera's own coordinates: x right, z forward), taken from the
// point 3 m ahead of the camera; 180 straight behind it.
float ArrowAngle(const glm::vec3& inCamera);

// Whether a viewport point (x, y across the view 0..1, z the depth in metres)
// counts as out of view: beside the view, or less than 1 m in front of the camera.
bool OutOfView(const glm::vec3& viewport);

}  // namespace kw
