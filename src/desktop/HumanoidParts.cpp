#include "desktop/HumanoidParts.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kw {
namespace {

struct Part {
    Joint joint;
    PrimitiveKind kind;
    glm::vec3 centre;  // in the joint's frame
    glm::vec3 size;    // a box's edges; a sphere's or capsule's diameter across and length along y
    glm::vec4 HumanoidLook::*color;
    bool widens;       // scaled across by the build
};

// Capsule and cylinder unit meshes are 2 m long, so their length along y is halved to scale.
glm::vec3 MeshScale(const Part& p, float build) {
    glm::vec3 s = p.size;
    if (p.kind == PrimitiveKind::Capsule || p.kind == PrimitiveKind::Cylinder) s.y *= 0.5f;
    if (p.widens) s.x *= build, s.z *= build;
    return s;
}

const Part kParts[] = {
    {Joint::Hips, PrimitiveKind::Box, {0, -0.02f, 0}, {0.34f, 0.2f, 0.21f}, &HumanoidLook::shorts, true},
    {Joint::Spine, PrimitiveKind::Box, {0, 0.24f, 0}, {0.38f, 0.5f, 0.22f}, &HumanoidLook::shirt, true},
    {Joint::Spine, PrimitiveKind::Capsule, {0, 0.52f, 0}, {0.1f, 0.14f, 0.1f}, &HumanoidLook::skin, false},
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.15f, 0.01f}, {0.24f, 0.28f, 0.26f}, &HumanoidLook::skin, false},
    {Joint::UpperArmL, PrimitiveKind::Capsule, {0, -0.14f, 0}, {0.11f, 0.34f, 0.11f}, &HumanoidLook::shirt, true},
    {Joint::LowerArmL, PrimitiveKind::Capsule, {0, -0.15f, 0}, {0.09f, 0.34f, 0.09f}, &HumanoidLook::skin, true},
    {Joint::UpperArmR, PrimitiveKind::Capsule, {0, -0.14f, 0}, {0.11f, 0.34f, 0.11f}, &HumanoidLook::shirt, true},
    {Joint::LowerArmR, PrimitiveKind::Capsule, {0, -0.15f, 0}, {0.09f, 0.34f, 0.09f}, &HumanoidLook::skin, true},
    {Joint::UpperLegL, PrimitiveKind::Capsule, {0, -0.22f, 0}, {0.16f, 0.5f, 0.16f}, &HumanoidLook::shorts, true},
    {Joint::LowerLegL, PrimitiveKind::Capsule, {0, -0.21f, 0}, {0.12f, 0.46f, 0.12f}, &HumanoidLook::skin, true},
    {Joint::LowerLegL, PrimitiveKind::Box, {0, -0.41f, 0.04f}, {0.12f, 0.08f, 0.27f}, &HumanoidLook::shoes, false},
    {Joint::UpperLegR, PrimitiveKind::Capsule, {0, -0.22f, 0}, {0.16f, 0.5f, 0.16f}, &HumanoidLook::shorts, true},
    {Joint::LowerLegR, PrimitiveKind::Capsule, {0, -0.21f, 0}, {0.12f, 0.46f, 0.12f}, &HumanoidLook::skin, true},
    {Joint::LowerLegR, PrimitiveKind::Box, {0, -0.41f, 0.04f}, {0.12f, 0.08f, 0.27f}, &HumanoidLook::shoes, false},
};

const Part kShortHair[] = {
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.2f, -0.015f}, {0.26f, 0.2f, 0.27f}, &HumanoidLook::hair, false},
};
const Part kLongHair[] = {
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.2f, -0.015f}, {0.26f, 0.2f, 0.27f}, &HumanoidLook::hair, false},
    {Joint::Head, PrimitiveKind::Box, {0, 0.06f, -0.1f}, {0.24f, 0.3f, 0.08f}, &HumanoidLook::hair, false},
};
const Part kCap[] = {
    {Joint::Head, PrimitiveKind::Cylinder, {0, 0.25f, 0}, {0.26f, 0.1f, 0.27f}, &HumanoidLook::hair, false},
    {Joint::Head, PrimitiveKind::Box, {0, 0.22f, 0.16f}, {0.22f, 0.02f, 0.14f}, &HumanoidLook::hair, false},
};

}  // namespace

void AppendHumanoid(const glm::mat4& objectToWorld, const Pose& pose, const HumanoidLook& look,
                    std::vector<MeshDraw>& out) {
    const std::array<glm::mat4, kJointCount> frames = JointFrames(pose);
    auto add = [&](const Part& p) {
        const glm::vec3 scale = MeshScale(p, look.build);
        const glm::mat4 model = glm::scale(glm::translate(objectToWorld * frames[static_cast<int>(p.joint)], p.centre), scale);
        out.push_back({p.kind, model, look.*(p.color)});
    };
    for (const Part& p : kParts) add(p);
    switch (look.hairStyle) {
        case HairStyle::Short: for (const Part& p : kShortHair) add(p); break;
        case HairStyle::Long: for (const Part& p : kLongHair) add(p); break;
        case HairStyle::Cap: for (const Part& p : kCap) add(p); break;
        case HairStyle::Bald: break;
    }
}

}  // namespace kw
