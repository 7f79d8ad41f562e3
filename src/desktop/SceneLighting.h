#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace kw {

// The light of every 3D scene: a warm key light from above the south-east,
// a cool fill from the north-west, and an ambient that is the ceiling's light
// from above and the floor's bounce from below. Lit per vertex, shaded
// smoothly between.

// The light falling on a surface facing `normal` (a unit vector), per colour channel.
glm::vec3 LightOn(const glm::vec3& normal);
// The same as a GLSL function, `vec3 Light(vec3 n)`, for the shaders.
std::string LightGlsl();

}  // namespace kw
