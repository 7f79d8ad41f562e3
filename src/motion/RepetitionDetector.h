#pragma once
#include <optional>
#include <vector>

#include "journal/Exercise.h"
#include "engine/MotionSample.h"
#include "motion/MotionSignal.h"
#include "motion/RepetitionProfile.h"

namespace kw {

// Counts the repetitions of one exercise in a stream of motion samples: the
// exercise's signal, a hysteresis between two levels, and the times a real
// repetition takes. A movement is counted once it is over and no other one
// began too soon after it, so a repetition is reported a moment after its top.
class RepetitionDetector {
public:
    explicit RepetitionDetector(Exercise exercise);
    RepetitionDetector(Exercise exercise, const Thresholds& thresholds);

    // Takes one sample; the time of the top of each repetition it counts now.
    std::optional<double> Feed(const MotionSample& sample);

    const std::vector<double>& repetitions() const { return repetitions_; }
    // How far each of them went, in its signal's measure.
    const std::vector<double>& peaks() const { return peaks_; }

private:
    struct Movement {
        double start = 0;
        double top = 0;
        double peak = 0;
    };
    std::optional<double> Confirm(double now);
    bool Drifts() const;
    double Swing() const;
    bool Settled(double t) const;
    void Begin(double t);
    void End(double t);

    RepetitionProfile profile_;
    Thresholds thresholds_;
    MotionSignal motion_;
    double signal_ = 0;
    std::optional<Movement> rising_;   // above the low level now
    std::optional<Movement> pending_;  // over, waiting to see that none follows too soon
    double valley_ = 0;  // the lowest the signal has been since a movement ended
    std::optional<double> lastStart_;
    bool lastTooSoon_ = false;
    bool heldTooLong_ = false;  // a movement outlasted a repetition: wait for the low level
    std::vector<double> repetitions_;
    std::vector<double> peaks_;
};

}  // namespace kw
