/*
 * Turns a world position into stick axes by giving the controller the offset from where it stands.
 */
#include "Steering.h"

#include <glm/geometric.hpp>

#include "engine/ThirdPersonController.h"
#include "engine/Transform.h"

namespace kw {

namespace {

constexpr float kArrived = 0.01f;  // metres

}  // namespace

glm::vec2 StickToward(const ThirdPersonController& controller, const glm::vec3& target) {
    const glm::vec3 offset = target - controller.transform().position();
    // Height is left out: a target straight overhead counts as reached.
    if (glm::length(glm::vec2(offset.x, offset.z)) < kArrived) return glm::vec2(0.0f);
    return controller.AxesAlong(offset);
}

}  // namespace kw
