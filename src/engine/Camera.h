#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace kw {

// A perspective view from its object, looking along the object's +z with its
// +y up and +x to the right. The view space keeps that hand: x right, y up, z
// the depth in front, so a renderer that keeps its usual triangle winding sees
// front faces turned (flip the front-face rule or cull nothing).
class Camera : public Component {
public:
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool isMain = false;        // or tag the object "MainCamera"
    // Pixel size of the picture it renders into; 0 means the engine's screen.
    glm::ivec2 targetSize{0, 0};

    glm::ivec2 pixelSize() const;
    float aspect() const;

    // x and y run 0..1 across the view from its bottom-left corner; z is the
    // depth in metres in front of the camera (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The same in pixels of pixelSize(), from the bottom-left corner.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // World to view space (scale of the object ignored).
    glm::mat4 viewMatrix() const;
    // View space to clip space (depth -1..1 from near to far).
    glm::mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    glm::mat4 projectionMatrix(float aspect) const;

    // The main camera: the first enabled camera on an active object that is
    // marked `isMain` or tagged "MainCamera"; null if there is none.
    static Camera* main(Engine& engine);
};

}  // namespace kw
