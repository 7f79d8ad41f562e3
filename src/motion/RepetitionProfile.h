#pragma once
#include "journal/Exercise.h"

namespace kw {

// What the detector follows for an exercise, from the sensors of a device in
// the hand (or, for a push-up, tucked against the chest).
enum class MotionSignalKind {
    Depth,       // metres risen from the bottom of the movement (squat, push-up)
    Tilt,        // degrees the device has turned from its rest pose (curl, sit-up, stroke)
    Jolt,        // m/s^2 of acceleration besides gravity, any way (punch)
    Bounce,      // m/s^2 of acceleration up and down (steps of jogging in place)
};

// The two levels of the hysteresis: a repetition starts when the signal rises
// above `high` and ends when it falls back below `low`.
struct Thresholds {
    double high = 0;
    double low = 0;
};

struct RepetitionProfile {
    MotionSignalKind signal = MotionSignalKind::Depth;
    Thresholds thresholds;
    // How long the signal may stay above the low level for one repetition:
    // shorter is a twitch, longer a pose held (or the device put down).
    double shortestLift = 0;
    double longestLift = 0;
    // The fastest pace of real repetitions: movements that start closer than
    // this one after another (shaking, walking) are none of them counted.
    double shortestRepetition = 0;
    // True where a device in the hand cannot see the movement well: the
    // game says so and offers tap mode.
    bool poorlySensedInHand = false;
};

const RepetitionProfile& ProfileOf(Exercise exercise);

}  // namespace kw
