#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace kw {

// The joints of a humanoid character, a tree rooted at the hips. Left and right
// are the character's own (it faces +z, so its left is -x).
enum class Joint : int {
    Hips, Spine, Head,
    UpperArmL, LowerArmL, UpperArmR, LowerArmR,
    UpperLegL, LowerLegL, UpperLegR, LowerLegR,
};
constexpr int kJointCount = 11;

// Where each joint sits when every rotation is the identity: standing upright,
// arms hanging, feet on the ground at the origin, about 1.8 m tall.
struct JointRest {
    Joint parent;        // the hips are their own parent
    glm::vec3 offset;    // from the parent joint, metres
    float length;        // of the limb segment below (or, for spine and head, above) the joint
};
const JointRest& RestOf(Joint joint);

// A rotation for every joint, relative to its rest, and the hips' offset from
// their rest position (a squat lowers it).
struct Pose {
    std::array<glm::quat, kJointCount> rotations;
    glm::vec3 rootOffset{0.0f};

    Pose() { rotations.fill(glm::quat(1, 0, 0, 0)); }
    glm::quat& operator[](Joint j) { return rotations[static_cast<int>(j)]; }
    const glm::quat& operator[](Joint j) const { return rotations[static_cast<int>(j)]; }
};

// Joint frames in the character's own space, for drawing and for tests.
std::array<glm::mat4, kJointCount> JointFrames(const Pose& pose);
Pose Blend(const Pose& from, const Pose& to, float t);

// A named animation: poses for a humanoid, or a transform's offset and turn
// (a swinging bag, a sliding bar), keyed in time and interpolated between keys;
// and events that name a method to call on the animated object as play passes
// their time. Keys are kept in time order.
struct AnimationEvent {
    float time;
    std::string method;
};

struct AnimationClip {
    struct PoseKey {
        float time;
        Pose pose;
    };
    struct TransformKey {
        float time;
        glm::vec3 offset{0.0f};                  // added to the rest local position
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // applied after the rest local rotation
    };

    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<PoseKey> poses;
    std::vector<TransformKey> transforms;
    std::vector<AnimationEvent> events;

    Pose SamplePose(float time) const;
    TransformKey SampleTransform(float time) const;

    // Moves `time` on by `advance` (0 or more) seconds of clip time, wrapping a
    // looping clip and holding the other at its end, and appends the events
    // passed on the way: an event fires when play reaches its time, once per pass.
    void Advance(float& time, float advance, std::vector<const AnimationEvent*>& fired) const;
};

}  // namespace kw
