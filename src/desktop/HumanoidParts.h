#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/MeshPass.h"
#include "engine/AnimationClip.h"
#include "engine/MeshRenderer.h"

namespace kw {

// Appends the primitives of a character in `pose`, each carried by its joint's
// frame: a rounded trunk, a head with a face (eyes, brows, nose, mouth, ears),
// its hair style and facial hair, limbs with hands and soled shoes, sleeves,
// trousers and trim as the look has them. `objectToWorld` places the character
// (feet at its origin, facing its +z).
void AppendHumanoid(const glm::mat4& objectToWorld, const Pose& pose, const HumanoidLook& look,
                    std::vector<MeshDraw>& out);

}  // namespace kw
