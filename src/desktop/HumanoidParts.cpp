#include "desktop/HumanoidParts.h"

#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <cmath>
#include <span>

namespace kw {
namespace {

// What a part is painted with: a colour of the look, one the look's choices
// pick (sleeves, trousers), or one of the face's own.
enum class Paint { Skin, Shirt, Shorts, Shoes, Sole, Hair, Trim, UpperArm, LowerArm, Shin, EyeWhite, Iris, Lips };

glm::vec4 ColourOf(Paint paint, const HumanoidLook& look) {
    switch (paint) {
        case Paint::Skin: return look.skin;
        case Paint::Shirt: return look.shirt;
        case Paint::Shorts: return look.shorts;
        case Paint::Shoes: return look.shoes;
        case Paint::Sole: return {0.22f, 0.22f, 0.24f, 1};
        case Paint::Hair: return look.hair;
        case Paint::Trim: return look.trim;
        case Paint::UpperArm: return look.sleeves == Sleeves::None ? look.skin : look.shirt;
        case Paint::LowerArm: return look.sleeves == Sleeves::Long ? look.shirt : look.skin;
        case Paint::Shin: return look.longTrousers ? look.shorts : look.skin;
        case Paint::EyeWhite: return {0.97f, 0.97f, 0.95f, 1};
        case Paint::Iris: return {0.10f, 0.07f, 0.05f, 1};
        case Paint::Lips: return glm::vec4(glm::vec3(look.skin) * glm::vec3(0.72f, 0.42f, 0.40f), 1);
    }
    return look.skin;
}

struct Part {
    Joint joint;
    PrimitiveKind kind;
    glm::vec3 centre;  // in the joint's frame; for a paired part, the character's left one
    glm::vec3 size;    // a box's edges; a sphere's or capsule's diameter across and length along y
    Paint paint;
    bool widens = false;  // scaled across by the build
    bool paired = false;  // drawn again on the right, mirrored
    float roll = 0;       // degrees about the joint's z axis (for the left one)
};

// Capsule and cylinder unit meshes are 2 m long, so their length along y is halved to scale.
glm::vec3 MeshScale(const Part& p, float build) {
    glm::vec3 s = p.size;
    if (p.kind == PrimitiveKind::Capsule || p.kind == PrimitiveKind::Cylinder) s.y *= 0.5f;
    if (!p.widens) return s;
    // A part turned on its side (the shoulders) widens along its length.
    (std::abs(p.roll) >= 45 ? s.y : s.x) *= build;
    s.z *= build;
    return s;
}

// How far apart the rig sets the shoulders and the hips at an average build, each from the middle.
constexpr float kShoulderSpread = 0.2f;
constexpr float kHipSpread = 0.1f;
constexpr float kBeadBelow = 0.12f;  // metres: a round part smaller than this is a bead

// Small round parts (eyes, ears, hands) are drawn as beads: a few pixels
// across, they need no more triangles than that.
PrimitiveKind KindFor(const Part& p) {
    const bool small = std::max({p.size.x, p.size.y, p.size.z}) < kBeadBelow;
    return p.kind == PrimitiveKind::Sphere && small ? PrimitiveKind::Bead : p.kind;
}

Joint RightOf(Joint left) {
    switch (left) {
        case Joint::UpperArmL: return Joint::UpperArmR;
        case Joint::LowerArmL: return Joint::LowerArmR;
        case Joint::UpperLegL: return Joint::UpperLegR;
        case Joint::LowerLegL: return Joint::LowerLegR;
        default: return left;  // a part of the head or trunk mirrors across its own joint
    }
}

// The body every look shares. Left is -x; the face looks along +z.
const Part kBody[] = {
    {Joint::Hips, PrimitiveKind::Sphere, {0, -0.03f, 0}, {0.34f, 0.24f, 0.22f}, Paint::Shorts, true},
    {Joint::Spine, PrimitiveKind::Capsule, {0, 0.24f, 0}, {0.36f, 0.48f, 0.22f}, Paint::Shirt, true},
    {Joint::Spine, PrimitiveKind::Capsule, {0, 0.42f, 0}, {0.15f, 0.46f, 0.2f}, Paint::Shirt, true, false, 90},
    {Joint::Spine, PrimitiveKind::Capsule, {0, 0.52f, 0}, {0.1f, 0.14f, 0.1f}, Paint::Skin},
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.15f, 0.01f}, {0.24f, 0.28f, 0.26f}, Paint::Skin},
    {Joint::Head, PrimitiveKind::Sphere, {-0.118f, 0.15f, 0.0f}, {0.04f, 0.07f, 0.05f}, Paint::Skin, false, true},
    {Joint::UpperArmL, PrimitiveKind::Capsule, {0, -0.14f, 0}, {0.11f, 0.34f, 0.11f}, Paint::UpperArm, true, true},
    {Joint::LowerArmL, PrimitiveKind::Capsule, {0, -0.15f, 0}, {0.09f, 0.32f, 0.09f}, Paint::LowerArm, true, true},
    {Joint::LowerArmL, PrimitiveKind::Sphere, {0, -0.33f, 0.005f}, {0.075f, 0.11f, 0.055f}, Paint::Skin, true, true},
    {Joint::LowerArmL, PrimitiveKind::Sphere, {0.022f, -0.31f, 0.03f}, {0.03f, 0.06f, 0.03f}, Paint::Skin, false, true},
    {Joint::UpperLegL, PrimitiveKind::Capsule, {0, -0.22f, 0}, {0.16f, 0.5f, 0.16f}, Paint::Shorts, true, true},
    {Joint::LowerLegL, PrimitiveKind::Capsule, {0, -0.2f, 0}, {0.12f, 0.42f, 0.12f}, Paint::Shin, true, true},
    {Joint::LowerLegL, PrimitiveKind::Sphere, {0, -0.395f, 0.045f}, {0.125f, 0.11f, 0.28f}, Paint::Shoes, false, true},
    {Joint::LowerLegL, PrimitiveKind::Box, {0, -0.435f, 0.045f}, {0.12f, 0.03f, 0.27f}, Paint::Sole, false, true},
};

// Eyes with their irises, brows, a nose and a mouth, on the front of the head.
const Part kFace[] = {
    {Joint::Head, PrimitiveKind::Sphere, {-0.045f, 0.17f, 0.122f}, {0.046f, 0.034f, 0.03f}, Paint::EyeWhite, false, true},
    {Joint::Head, PrimitiveKind::Sphere, {-0.045f, 0.169f, 0.134f}, {0.022f, 0.024f, 0.012f}, Paint::Iris, false, true},
    {Joint::Head, PrimitiveKind::Box, {-0.047f, 0.205f, 0.122f}, {0.052f, 0.012f, 0.018f}, Paint::Hair, false, true, -8},
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.135f, 0.14f}, {0.03f, 0.05f, 0.04f}, Paint::Skin},
    {Joint::Head, PrimitiveKind::Box, {0, 0.085f, 0.122f}, {0.06f, 0.014f, 0.016f}, Paint::Lips},
};

const Part kShortHair[] = {
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.2f, -0.015f}, {0.26f, 0.2f, 0.27f}, Paint::Hair},
};
const Part kLongHair[] = {
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.2f, -0.015f}, {0.26f, 0.2f, 0.27f}, Paint::Hair},
    {Joint::Head, PrimitiveKind::Capsule, {0, 0.06f, -0.09f}, {0.25f, 0.3f, 0.1f}, Paint::Hair},
};
const Part kCap[] = {
    {Joint::Head, PrimitiveKind::Cylinder, {0, 0.25f, 0}, {0.26f, 0.1f, 0.27f}, Paint::Hair},
    {Joint::Head, PrimitiveKind::Box, {0, 0.22f, 0.16f}, {0.22f, 0.02f, 0.14f}, Paint::Hair},
};
const Part kPonytail[] = {
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.2f, -0.015f}, {0.26f, 0.2f, 0.27f}, Paint::Hair},
    {Joint::Head, PrimitiveKind::Capsule, {0, 0.1f, -0.16f}, {0.07f, 0.22f, 0.07f}, Paint::Hair},
};
const Part kMohawk[] = {
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.19f, -0.01f}, {0.245f, 0.18f, 0.26f}, Paint::Hair},
    {Joint::Head, PrimitiveKind::Box, {0, 0.28f, -0.01f}, {0.05f, 0.09f, 0.25f}, Paint::Hair},
};
const Part kMoustache[] = {
    {Joint::Head, PrimitiveKind::Capsule, {0, 0.106f, 0.128f}, {0.024f, 0.09f, 0.02f}, Paint::Hair, false, false, 90},
};
const Part kBeard[] = {
    {Joint::Head, PrimitiveKind::Capsule, {0, 0.106f, 0.128f}, {0.024f, 0.09f, 0.02f}, Paint::Hair, false, false, 90},
    {Joint::Head, PrimitiveKind::Sphere, {0, 0.05f, 0.09f}, {0.16f, 0.1f, 0.1f}, Paint::Hair},
};
// A collar, a waistband and stripes down the outside of the sleeves and legs.
const Part kTrim[] = {
    {Joint::Spine, PrimitiveKind::Cylinder, {0, 0.47f, 0}, {0.17f, 0.04f, 0.15f}, Paint::Trim},
    {Joint::UpperArmL, PrimitiveKind::Box, {-0.05f, -0.14f, 0}, {0.02f, 0.3f, 0.035f}, Paint::Trim, false, true},
    {Joint::UpperLegL, PrimitiveKind::Box, {-0.075f, -0.22f, 0}, {0.02f, 0.44f, 0.04f}, Paint::Trim, false, true},
};
const Part kLongSleeveTrim[] = {
    {Joint::LowerArmL, PrimitiveKind::Box, {-0.04f, -0.15f, 0}, {0.02f, 0.28f, 0.03f}, Paint::Trim, false, true},
};
const Part kTrouserTrim[] = {
    {Joint::LowerLegL, PrimitiveKind::Box, {-0.058f, -0.18f, 0}, {0.02f, 0.36f, 0.035f}, Paint::Trim, false, true},
};

std::span<const Part> HairParts(HairStyle style) {
    switch (style) {
        case HairStyle::Short: return kShortHair;
        case HairStyle::Long: return kLongHair;
        case HairStyle::Cap: return kCap;
        case HairStyle::Ponytail: return kPonytail;
        case HairStyle::Mohawk: return kMohawk;
        case HairStyle::Bald: break;
    }
    return {};
}

std::span<const Part> FacialHairParts(FacialHair style) {
    switch (style) {
        case FacialHair::Moustache: return kMoustache;
        case FacialHair::Beard: return kBeard;
        case FacialHair::None: break;
    }
    return {};
}

// A broader build sets the shoulders and hips wider apart, so that the arms
// hang clear of the trunk and the legs stand apart: each limb's frames move
// sideways in its root joint's own frame (its pose turns with that joint).
void SpreadLimbs(std::array<glm::mat4, kJointCount>& frames, float build) {
    auto spread = [&frames](Joint root, float dx, std::initializer_list<Joint> limb) {
        const glm::mat4 rootFrame = frames[static_cast<int>(root)];
        const glm::mat4 shift = rootFrame * glm::translate(glm::mat4(1.0f), {dx, 0, 0}) * glm::inverse(rootFrame);
        for (Joint j : limb) frames[static_cast<int>(j)] = shift * frames[static_cast<int>(j)];
    };
    const float shoulders = kShoulderSpread * (build - 1), hips = kHipSpread * (build - 1);
    spread(Joint::Spine, -shoulders, {Joint::UpperArmL, Joint::LowerArmL});
    spread(Joint::Spine, shoulders, {Joint::UpperArmR, Joint::LowerArmR});
    spread(Joint::Hips, -hips, {Joint::UpperLegL, Joint::LowerLegL});
    spread(Joint::Hips, hips, {Joint::UpperLegR, Joint::LowerLegR});
}

}  // namespace

void AppendHumanoid(const glm::mat4& objectToWorld, const Pose& pose, const HumanoidLook& look,
                    std::vector<MeshDraw>& out) {
    std::array<glm::mat4, kJointCount> frames = JointFrames(pose);
    if (look.build != 1.0f) SpreadLimbs(frames, look.build);
    const glm::mat4 placed = glm::scale(objectToWorld, glm::vec3(look.height));
    auto place = [&](const Part& p, Joint joint, glm::vec3 centre, float roll) {
        glm::mat4 model = glm::translate(placed * frames[static_cast<int>(joint)], centre);
        if (roll != 0) model = glm::rotate(model, glm::radians(roll), glm::vec3(0, 0, 1));
        out.push_back({KindFor(p), glm::scale(model, MeshScale(p, look.build)), ColourOf(p.paint, look)});
    };
    auto add = [&](std::span<const Part> parts) {
        for (const Part& p : parts) {
            place(p, p.joint, p.centre, p.roll);
            if (p.paired) place(p, RightOf(p.joint), {-p.centre.x, p.centre.y, p.centre.z}, -p.roll);
        }
    };
    add(kBody);
    add(kFace);
    add(HairParts(look.hairStyle));
    add(FacialHairParts(look.facialHair));
    if (look.trim.a > 0) {
        add(kTrim);
        if (look.sleeves == Sleeves::Long) add(kLongSleeveTrim);
        if (look.longTrousers) add(kTrouserTrim);
    }
}

}  // namespace kw
