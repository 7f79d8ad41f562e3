#include "motion/RepetitionProfile.h"

#include <array>

namespace kw {

namespace {

// The levels sit between what a half repetition and a slow full one reach, as
// the sensor shows them: a squat lowers the hands about 0.4 m, a push-up the
// chest about 0.3 m; a curl turns the forearm about 135 degrees, a sit-up the
// chest about 75, an arm stroke the hand all the way round; a punch throws the
// fist at 30 m/s^2 and more, a step of jogging on the spot lands at 7 and more
// where walking stays under 4.
constexpr std::array<RepetitionProfile, std::size(kEveryExercise)> kProfiles = {{
    // squat
    {MotionSignalKind::Depth, {0.28, 0.09}, 0.25, 6.0, 0.9, false},
    // sit-up
    {MotionSignalKind::Tilt, {50, 20}, 0.3, 6.0, 1.0, false},
    // push-up: the hands stay on the floor
    {MotionSignalKind::Depth, {0.23, 0.08}, 0.25, 6.0, 0.9, true},
    // bicep curl
    {MotionSignalKind::Tilt, {90, 35}, 0.25, 6.0, 0.9, false},
    // punching bag
    {MotionSignalKind::Jolt, {12, 5}, 0.04, 0.6, 0.35, false},
    // jogging: one step each
    {MotionSignalKind::Bounce, {5.5, 2.0}, 0.04, 0.4, 0.22, false},
    // swimming: one stroke of the arm that holds the device
    {MotionSignalKind::Tilt, {130, 60}, 0.3, 5.0, 0.9, false},
}};

}  // namespace

const RepetitionProfile& ProfileOf(Exercise exercise) { return kProfiles[static_cast<std::size_t>(exercise)]; }

}  // namespace kw
