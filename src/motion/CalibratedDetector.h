#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "engine/MotionSample.h"
#include "journal/Exercise.h"
#include "motion/RepetitionCalibration.h"
#include "motion/RepetitionDetector.h"

namespace kw {

// A set's repetition detector with the player's calibration first: the
// samples of the two slow repetitions are kept until the calibration has seen
// them, then a detector set to the levels they call for runs over them and
// goes on with the rest. So the two count in the set as well, by the same
// levels as every later one, and none is counted twice.
class CalibratedDetector {
public:
    static constexpr std::size_t kMostKept = 12000;  // two minutes at 100 Hz

    // Without `calibrate`, counts from the first sample at the usual levels.
    CalibratedDetector(Exercise exercise, bool calibrate);

    // The tops of the repetitions this sample completes: several at once when
    // it ends the calibration.
    std::vector<double> Feed(const MotionSample& sample);
    // Starts the calibration over from the next sample; what was counted stays.
    void Recalibrate();

    bool calibrating() const { return !detector_; }
    int calibrationSeen() const { return calibration_.seen(); }

private:
    void Count(const MotionSample& sample, std::vector<double>& tops);

    Exercise exercise_;
    RepetitionCalibration calibration_;
    std::deque<MotionSample> kept_;
    std::optional<RepetitionDetector> detector_;
};

}  // namespace kw
