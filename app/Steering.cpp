#include "Steering.h"

#include <glm/geometric.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ThirdPersonController.h"

namespace kw {

namespace {

constexpr float kArrived = 0.01f;  // metres

bool FlatDirection(glm::vec3 v, glm::vec3& out) {
    v.y = 0;
    const float length = glm::length(v);
    if (length < 1e-4f) return false;
    out = v / length;
    return true;
}

}  // namespace

glm::vec2 StickToward(Engine& engine, const ThirdPersonController& controller, const glm::vec3& target) {
    glm::vec3 toTarget;
    const glm::vec3 offset = target - controller.transform().position();
    if (glm::length(glm::vec2(offset.x, offset.z)) < kArrived || !FlatDirection(offset, toTarget)) return glm::vec2(0.0f);
    const Transform* view = controller.cameraTransform;
    if (!view)
        if (Camera* camera = Camera::main(engine)) view = &camera->transform();
    // The controller walks vertical input along the camera's view across the
    // floor and horizontal input to its right: project the way onto those.
    glm::vec3 forward(0, 0, 1);
    if (view && !FlatDirection(view->forward(), forward)) FlatDirection(view->up(), forward);
    const glm::vec3 right(forward.z, 0, -forward.x);
    return {glm::dot(toTarget, right), glm::dot(toTarget, forward)};
}

}  // namespace kw
