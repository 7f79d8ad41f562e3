#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kw {

class ThirdPersonController;

// The joystick axes (full tilt) that walk the controller's object straight
// toward `target` across the floor, seen as the controller sees its input:
// relative to its camera (or the main camera, or the world axes). Zero when
// the object stands over the target already.
glm::vec2 StickToward(const ThirdPersonController& controller, const glm::vec3& target);

}  // namespace kw
