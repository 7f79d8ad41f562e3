#pragma once
#include <glm/vec4.hpp>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace kw {

// The solid shapes a scene is drawn with, each a unit mesh centred on the
// object's origin and scaled by its transform: a 1 m cube, a sphere 1 m
// across, a cylinder and a capsule 1 m across and 2 m tall along y, and a
// 10 m square plane facing +y.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane };

// Draws its object as one shape in a flat colour (RGBA, 0..1 each). A
// translucent mesh (water) is drawn after the solid ones, blended by alpha.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    bool translucent = false;
};

enum class HairStyle { Short, Long, Cap, Bald };

// How a drawn character looks. `build` widens the torso and limbs (1: average).
struct HumanoidLook {
    glm::vec4 skin{0.87f, 0.70f, 0.56f, 1.0f};
    glm::vec4 shirt{0.20f, 0.45f, 0.80f, 1.0f};
    glm::vec4 shorts{0.15f, 0.15f, 0.20f, 1.0f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    HairStyle hairStyle = HairStyle::Short;
    glm::vec4 hair{0.20f, 0.13f, 0.08f, 1.0f};  // the hair's or the cap's colour
    float build = 1.0f;
};

// Marks its object as a character drawn from primitives on the humanoid rig
// (platform/AnimationClip.h), feet at the object's origin, facing its +z, in
// the pose of the Animator on the same object (the rest pose without one).
class Humanoid : public Component {
public:
    HumanoidLook look;

    Pose pose() const {
        const auto* animator = gameObject().GetComponent<Animator>();
        return animator ? animator->currentPose() : Pose();
    }
};

}  // namespace kw
