#pragma once
// Synthesised motion recordings: a body model moves a device through an
// exercise (or walks, shakes, lies still), and the sensors' readings are what
// that movement gives, with noise from a seeded generator, so a trace is the
// same on every run.
#include <cstdint>
#include <string>
#include <vector>

#include "journal/Exercise.h"
#include "engine/MotionSample.h"

namespace kw::testing {

enum class Pace { Slow, Normal, Fast };

// What the device does in a trace.
enum class Activity {
    Repetitions,      // the exercise, full repetitions
    HalfRepetitions,  // the exercise through half its range
    LyingStill,       // on a table
    Walking,          // walked about the room, held in the hand
    Shaking,          // shaken in bursts, no repetition
    HeldInHand,       // a push-up with the device in the hand on the floor
};

struct TraceRecipe {
    Exercise exercise = Exercise::Squat;
    Activity activity = Activity::Repetitions;
    Pace pace = Pace::Normal;
    int repetitions = 8;
    double range = 1;       // of a full repetition's movement (a shorter player's)
    bool noisy = false;     // a cheap sensor's noise and bias
    bool tilted = false;    // the device held turned in the hand
    std::uint32_t seed = 1;
    double rateHz = 100;
};

struct Trace {
    std::vector<MotionSample> samples;
    int truth = 0;  // the repetitions the body did that a counter should count
};

Trace MakeTrace(const TraceRecipe& recipe);

}  // namespace kw::testing
