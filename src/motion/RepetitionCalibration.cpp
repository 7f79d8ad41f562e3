#include "motion/RepetitionCalibration.h"

#include <algorithm>

namespace kw {

namespace {

constexpr double kLookFrom = 0.4;     // of the usual levels: a movement this big may be one
constexpr double kHighOfRange = 0.62; // the high level, of the smaller of the two
constexpr double kLeast = 0.6;        // bounds of the result, of the usual levels
constexpr double kMost = 1.6;

Thresholds Scaled(const Thresholds& levels, double factor) { return {levels.high * factor, levels.low * factor}; }

}  // namespace

RepetitionCalibration::RepetitionCalibration(Exercise exercise)
    : exercise_(exercise), watcher_(exercise, Scaled(ProfileOf(exercise).thresholds, kLookFrom)) {}

void RepetitionCalibration::Restart() { *this = RepetitionCalibration(exercise_); }

void RepetitionCalibration::Feed(const MotionSample& sample) {
    if (!done()) watcher_.Feed(sample);
}

Thresholds RepetitionCalibration::result() const {
    const Thresholds usual = ProfileOf(exercise_).thresholds;
    if (!done()) return usual;
    const double smaller = *std::min_element(watcher_.peaks().begin(), watcher_.peaks().end());
    const double high = std::clamp(smaller * kHighOfRange, usual.high * kLeast, usual.high * kMost);
    return Scaled(usual, high / usual.high);
}

}  // namespace kw
