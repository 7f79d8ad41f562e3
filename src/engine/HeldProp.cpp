/*
 * Moves the object to the average of its grip joints' far ends, taken from the parent humanoid's
 * pose.
 */
#include "engine/HeldProp.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"

namespace kw {

void HeldProp::LateUpdate() {
    Transform* parent = transform().parent();
    const Humanoid* body = parent ? parent->gameObject().GetComponent<Humanoid>() : nullptr;
    // Empty grips would divide by zero below.
    if (!body || grips.empty()) return;
    const auto frames = JointFrames(body->pose());
    glm::vec3 sum{0.0f};
    // In its joint's frame a limb's far end is (0, -length, 0).
    for (Joint grip : grips)
        sum += glm::vec3(frames[static_cast<int>(grip)] * glm::vec4(0, -RestOf(grip).length, 0, 1));
    transform().localPosition = sum / static_cast<float>(grips.size()) + offset;
}

}  // namespace kw
