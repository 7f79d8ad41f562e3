#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/MeshPass.h"
#include "platform/AnimationClip.h"
#include "platform/MeshRenderer.h"

namespace kw {

// Appends the primitives of a character in `pose`: a box pelvis and torso, a
// sphere head with its hair style (short, long, a cap with a brim, or none),
// capsule limbs and box shoes, each carried by its joint's frame. `objectToWorld` places the character (feet at its origin,
// facing its +z).
void AppendHumanoid(const glm::mat4& objectToWorld, const Pose& pose, const HumanoidLook& look,
                    std::vector<MeshDraw>& out);

}  // namespace kw
