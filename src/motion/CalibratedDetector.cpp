/*
 * Sends each sample to the detector once there is one, and until then to the calibration and a
 * queue. Whether detector_ is set decides which.
 */
#include "motion/CalibratedDetector.h"

namespace kw {

CalibratedDetector::CalibratedDetector(Exercise exercise, bool calibrate) : exercise_(exercise), calibration_(exercise) {
    if (!calibrate) detector_.emplace(exercise);
}

void CalibratedDetector::Recalibrate() {
    calibration_.Restart();
    kept_.clear();
    detector_.reset();
}

std::vector<double> CalibratedDetector::Feed(const MotionSample& sample) {
    std::vector<double> tops;
    if (detector_) {
        Count(sample, tops);
        return tops;
    }
    calibration_.Feed(sample);
    // A calibration never finished keeps only the last of its samples.
    if (kept_.size() == kMostKept) kept_.pop_front();
    kept_.push_back(sample);
    if (!calibration_.done()) return tops;
    detector_.emplace(exercise_, calibration_.result());
    // The sample that ended the calibration is already in the queue, so this replay counts it too.
    for (const MotionSample& kept : kept_) Count(kept, tops);
    kept_.clear();
    return tops;
}

// Needs detector_ to be set, which both calls in Feed ensure.
void CalibratedDetector::Count(const MotionSample& sample, std::vector<double>& tops) {
    if (const std::optional<double> top = detector_->Feed(sample)) tops.push_back(*top);
}

}  // namespace kw
