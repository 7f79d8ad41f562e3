/*
 * Samples keyed animation, turns poses into joint matrices and moves clip time while gathering the
 * events passed. Both samplers find their neighbouring keys through Bracket and interpolate
 * between them, and neither changes the clip. Advance is separate from sampling: it updates the
 * caller's time, which the caller can then pass to a sampler.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace kw {

namespace {

// A figure about 1.8 m tall: hips 0.95 m up, legs 0.45 + 0.45 m, shoulders
// 0.55 m above the hips.
const std::array<JointRest, kJointCount> kRig = {{
    {Joint::Hips, {0.0f, 0.95f, 0.0f}, 0.10f},
    {Joint::Hips, {0.0f, 0.10f, 0.0f}, 0.50f},
    {Joint::Spine, {0.0f, 0.50f, 0.0f}, 0.30f},
    {Joint::Spine, {-0.20f, 0.45f, 0.0f}, 0.30f},
    {Joint::UpperArmL, {0.0f, -0.30f, 0.0f}, 0.30f},
    {Joint::Spine, {0.20f, 0.45f, 0.0f}, 0.30f},
    {Joint::UpperArmR, {0.0f, -0.30f, 0.0f}, 0.30f},
    {Joint::Hips, {-0.10f, -0.05f, 0.0f}, 0.45f},
    {Joint::UpperLegL, {0.0f, -0.45f, 0.0f}, 0.45f},
    {Joint::Hips, {0.10f, -0.05f, 0.0f}, 0.45f},
    {Joint::UpperLegR, {0.0f, -0.45f, 0.0f}, 0.45f},
}};

// The two keys around `time` and how far between them it lies.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, size_t& lo, size_t& hi, float& t) {
    // Finds the first key strictly later than the time. With keys at 0, 1 and 3, time 2 gives lo
    // 1, hi 2 and t 0.5. Times outside the keys hold the nearest end key. The list must not be
    // empty, since index 0 would then be out of range, so both samplers check that first.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Key& k) { return v < k.time; });
    if (after == keys.begin()) { lo = hi = 0; t = 0; return; }
    if (after == keys.end()) { lo = hi = keys.size() - 1; t = 0; return; }
    hi = static_cast<size_t>(after - keys.begin());
    lo = hi - 1;
    const float span = keys[hi].time - keys[lo].time;
    t = span > 0 ? (time - keys[lo].time) / span : 0;
}

// The range includes its start but normally not its end, so an event on the boundary between two
// steps fires once: at 0.5 it is skipped by 0.4 to 0.5 and taken by 0.5 to 0.6.
void Collect(const std::vector<AnimationEvent>& events, float from, float to, bool includeEnd,
             std::vector<const AnimationEvent*>& fired) {
    for (const AnimationEvent& e : events)
        if (e.time >= from && (e.time < to || (includeEnd && e.time <= to))) fired.push_back(&e);
}

}  // namespace

// The joint's enum value is the row number, so kRig must stay in the order of Joint.
const JointRest& RestOf(Joint joint) { return kRig[static_cast<int>(joint)]; }

std::array<glm::mat4, kJointCount> JointFrames(const Pose& pose) {
    std::array<glm::mat4, kJointCount> frames;
    // Parents come before their children in the joint order.
    for (int j = 0; j < kJointCount; ++j) {
        const JointRest& rest = kRig[j];
        const bool root = j == static_cast<int>(Joint::Hips);
        const glm::mat4 base = root ? glm::translate(glm::mat4(1.0f), rest.offset + pose.rootOffset)
                                    : frames[static_cast<int>(rest.parent)] * glm::translate(glm::mat4(1.0f), rest.offset);
        // The rotation goes to the right of the offset, so a joint turns about its own position
        // and carries its children with it.
        frames[j] = base * glm::mat4_cast(pose.rotations[j]);
    }
    return frames;
}

Pose Blend(const Pose& from, const Pose& to, float t) {
    Pose out;
    for (int j = 0; j < kJointCount; ++j) out.rotations[j] = glm::slerp(from.rotations[j], to.rotations[j], t);
    out.rootOffset = glm::mix(from.rootOffset, to.rootOffset, t);
    return out;
}

Pose AnimationClip::SamplePose(float time) const {
    if (poses.empty()) return Pose();
    size_t lo, hi;
    float t;
    Bracket(poses, time, lo, hi, t);
    return Blend(poses[lo].pose, poses[hi].pose, t);
}

AnimationClip::TransformKey AnimationClip::SampleTransform(float time) const {
    if (transforms.empty()) return TransformKey{time};
    size_t lo, hi;
    float t;
    Bracket(transforms, time, lo, hi, t);
    const TransformKey& a = transforms[lo];
    const TransformKey& b = transforms[hi];
    return TransformKey{time, glm::mix(a.offset, b.offset, t), glm::slerp(a.rotation, b.rotation, t)};
}

// Events are appended without clearing the list, and the pointers refer to this clip's own vector,
// so the clip must outlive their use.
void AnimationClip::Advance(float& time, float advance, std::vector<const AnimationEvent*>& fired) const {
    if (length <= 0 || advance <= 0) return;
    // A frame long enough to loop a very short clip thousands of times still ends.
    for (int wraps = 0; advance > 0 && wraps < 1000; ++wraps) {
        const float end = time + advance;
        if (end < length) {
            Collect(events, time, end, false, fired);
            time = end;
            return;
        }
        if (!loop) {
            // The end is included here because no later step would cover it. Once time rests at
            // the length, the check keeps the last event from firing again each frame.
            if (time < length) Collect(events, time, length, true, fired);
            time = length;
            return;
        }
        Collect(events, time, length, false, fired);
        // With length 1, time 0.9 and advance 0.3, this pass covers 0.9 to 1, and the remaining
        // 0.2 is played from 0.
        advance -= length - time;
        time = 0;
    }
}

}  // namespace kw
