#pragma once
#include <memory>

#include "engine/Animator.h"

namespace kw {

// The player's and the gym owner's animations on the humanoid rig.
//
// Each station's clip loops and calls exerciseCounterValueEvent once per loop,
// so a clip's length is the time of one repetition at playback speed 1. The
// lengths set how fair a level is: at speed s a station of T seconds gives
// about s × T / length repetitions. Steady alternate tapping (3 a second)
// averages a speed near 0.9, one tap a second near 0.43, no taps 0.2.
namespace clip_seconds {
inline constexpr float kSquat = 1.2f;  // levels 1, 7, 9: 60 s for 30, 35, 36
inline constexpr float kSitUp = 1.2f;  // level 4: 60 s for 32
inline constexpr float kPushUp = 1.2f; // level 8: 60 s for 35
inline constexpr float kBicep = 2.0f;  // levels 5, 10: 120 s for 30, 40
inline constexpr float kPunch = 1.5f;  // level 6: 60 s for 20
}  // namespace clip_seconds

// Bools: one per station tag ("squat", "bicep", "punch", "situp", "pushup"),
// "Water", "table", "selfie", "headPhone"; float "InputVertical" (walking).
std::shared_ptr<const AnimatorController> PlayerAnimatorController();
// Bool "idle": standing at the table once the story starts; waving before.
std::shared_ptr<const AnimatorController> GymOwnerAnimatorController();
// The punching bag's swing, a legacy clip on the bag.
std::shared_ptr<const AnimationClip> PunchingBagSwing();

}  // namespace kw
