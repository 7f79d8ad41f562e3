#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace kw {

// Keeps its object in the hands of the character on its parent: at the far
// end of each named limb joint (a lower arm's end is the hand), or midway
// between them for a bar held in both hands, plus `offset`, in the parent's
// posed space. Its rotation is left as it is. Runs after the animators have
// posed the frame; without a humanoid parent it stays where it was put.
class HeldProp : public Component {
public:
    std::vector<Joint> grips;  // e.g. {Joint::LowerArmL, Joint::LowerArmR}
    glm::vec3 offset{0.0f};

    void LateUpdate() override;
};

}  // namespace kw
