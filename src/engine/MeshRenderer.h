#pragma once
#include <glm/vec4.hpp>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace kw {

// The solid shapes a scene is drawn with, each a unit mesh centred on the
// object's origin and scaled by its transform: a 1 m cube, a sphere 1 m
// across, a cylinder and a capsule 1 m across and 2 m tall along y, a
// 10 m square plane facing +y, and a flat disc 1 m across facing +y (a sign
// or a clock face on a wall: one face, where a thin cylinder sends four
// times the triangles).
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Disc };

// Draws its object as one shape in a flat colour (RGBA, 0..1 each). A
// translucent mesh (water) is drawn after the solid ones, blended by alpha.
// A glowing one (a lamp, a window's daylight) shows its colour unlit; one that
// casts a shadow darkens the floor below it with a soft patch of its footprint.
// A static one never moves once built (a wall, a poster): the renderer may
// merge it with the others.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    bool translucent = false;
    bool glows = false;
    bool castsShadow = false;
    bool isStatic = false;
};

enum class HairStyle { Short, Long, Cap, Bald, Ponytail, Mohawk };
enum class Sleeves { Short, Long, None };
enum class FacialHair { None, Moustache, Beard };

// How a drawn character looks. `build` widens the torso and limbs (1: average),
// `height` scales the whole figure. A `trim` with alpha 0 is none; else it
// edges the collar and runs down the sides of the sleeves and legs.
struct HumanoidLook {
    glm::vec4 skin{0.87f, 0.70f, 0.56f, 1.0f};
    glm::vec4 shirt{0.20f, 0.45f, 0.80f, 1.0f};
    glm::vec4 shorts{0.15f, 0.15f, 0.20f, 1.0f};  // or the trousers'
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    HairStyle hairStyle = HairStyle::Short;
    glm::vec4 hair{0.20f, 0.13f, 0.08f, 1.0f};  // the hair's or the cap's colour
    glm::vec4 trim{0.0f};
    Sleeves sleeves = Sleeves::Short;
    bool longTrousers = false;
    FacialHair facialHair = FacialHair::None;
    float build = 1.0f;
    float height = 1.0f;
};

// Marks its object as a character drawn from primitives on the humanoid rig
// (engine/AnimationClip.h), feet at the object's origin, facing its +z, in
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
