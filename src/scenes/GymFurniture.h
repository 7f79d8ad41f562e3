#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace kw {

class GameObject;

// Pieces of a gym, each a group of shapes placed at `at` in `parent`, facing
// the parent's +z: for a wall piece, the parent is a group on the wall facing
// into the room, x along the wall and y up.

// A window: daylight in a frame with a mullion, a cross bar and a sill.
GameObject& MakeWallWindow(GameObject& parent, const std::string& name, const glm::vec3& at);
// A framed poster with a bold sign of the gym on it: a dumbbell, a kettlebell
// or a heart, by `design`.
GameObject& MakePoster(GameObject& parent, const std::string& name, const glm::vec3& at, int design);
// Two shelves of dumbbells, lighter to heavier, on the floor, turned `heading` degrees.
GameObject& MakeDumbbellRack(GameObject& parent, const glm::vec3& at, float heading);

}  // namespace kw
