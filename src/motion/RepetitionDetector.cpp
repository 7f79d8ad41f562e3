#include "motion/RepetitionDetector.h"

#include <algorithm>

namespace kw {

namespace {

constexpr double kReturnShare = 1.5;
constexpr double kTopSettleSeconds = 0.4;

}  // namespace

RepetitionDetector::RepetitionDetector(Exercise exercise) : RepetitionDetector(exercise, ProfileOf(exercise).thresholds) {}

RepetitionDetector::RepetitionDetector(Exercise exercise, const Thresholds& thresholds)
    : profile_(ProfileOf(exercise)), thresholds_(thresholds), motion_(profile_.signal) {}

std::optional<double> RepetitionDetector::Feed(const MotionSample& sample) {
    signal_ = motion_.Next(sample);
    if (!rising_ && signal_ < thresholds_.low) heldTooLong_ = false;
    if (!rising_) valley_ = std::min(valley_, signal_);
    if (!rising_ && !heldTooLong_ && signal_ > thresholds_.high && (!Drifts() || signal_ - valley_ >= Swing()))
        Begin(sample.t);
    if (rising_) {
        if (signal_ > rising_->peak) rising_->peak = signal_, rising_->top = sample.t;
        if (signal_ < thresholds_.low || (Drifts() && Settled(sample.t))) End(sample.t);
        else if (sample.t - rising_->start > profile_.longestLift) {
            // A pose held this long is no repetition: it is where the player now rests.
            // Until it comes down, nothing more starts.
            rising_.reset();
            heldTooLong_ = true;
            lastStart_ = sample.t;
            motion_.TakeRestPoseHere();
        }
    }
    return Confirm(sample.t);
}

// A height, integrated from accelerations, drifts and may not come all the way
// back to the low level: for it, a moment at the top ends a movement too (the
// player stands, the squat is done), and only a rise of more than the gap
// between the levels starts one.
bool RepetitionDetector::Drifts() const { return profile_.signal == MotionSignalKind::Depth; }

double RepetitionDetector::Swing() const { return (thresholds_.high - thresholds_.low) * kReturnShare; }

bool RepetitionDetector::Settled(double t) const { return t - rising_->top > kTopSettleSeconds; }

void RepetitionDetector::Begin(double t) {
    const bool tooSoon = lastStart_ && t - *lastStart_ < profile_.shortestRepetition;
    // One movement right after another: neither was a repetition.
    if (tooSoon) pending_.reset();
    lastTooSoon_ = tooSoon;
    lastStart_ = t;
    rising_ = Movement{t, t, signal_};
}

void RepetitionDetector::End(double t) {
    const double lift = t - rising_->start;
    if (!lastTooSoon_ && lift >= profile_.shortestLift) pending_ = rising_;
    rising_.reset();
    valley_ = signal_;
}

std::optional<double> RepetitionDetector::Confirm(double now) {
    if (!pending_ || now - pending_->start < profile_.shortestRepetition) return std::nullopt;
    const double top = pending_->top;
    repetitions_.push_back(top);
    peaks_.push_back(pending_->peak);
    pending_.reset();
    return top;
}

}  // namespace kw
