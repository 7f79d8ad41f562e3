#pragma once
#include "journal/Exercise.h"
#include "engine/MotionSample.h"
#include "motion/RepetitionDetector.h"
#include "motion/RepetitionProfile.h"

namespace kw {

// "Do two slow repetitions": watches the player's own range of movement and
// sets the detector's levels from it, within bounds, so that a smaller or a
// larger range than the usual one is counted and half of it is not.
// Restart() starts it over when the player wants to do it again.
class RepetitionCalibration {
public:
    static constexpr int kRepetitions = 2;

    explicit RepetitionCalibration(Exercise exercise);

    void Feed(const MotionSample& sample);
    void Restart();
    int seen() const { return static_cast<int>(watcher_.peaks().size()); }
    bool done() const { return seen() >= kRepetitions; }
    // The levels the two repetitions call for; the usual ones until done.
    Thresholds result() const;

private:
    Exercise exercise_;
    // A detector with levels low enough to see a range smaller than the usual one.
    RepetitionDetector watcher_;
};

}  // namespace kw
