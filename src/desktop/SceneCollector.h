#pragma once
#include <glm/vec2.hpp>

#include "desktop/MeshPass.h"

namespace kw {

class Camera;
class Engine;

// Gathers what `camera` sees for a picture of `size` pixels: the view and
// projection, every active mesh, every humanoid built from primitives in its
// animator's current pose, and a blob shadow under each humanoid.
void CollectScene(Engine& engine, const Camera& camera, glm::ivec2 size, MeshFrame& out);

}  // namespace kw
