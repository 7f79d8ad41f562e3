#include "motion/MotionSignal.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kw {

namespace {

constexpr double kLeakSeconds = 2.5;     // velocity and height forget slower movements
constexpr double kBottomRiseRate = 0.01; // m/s the remembered bottom rises toward the height
constexpr double kRestPoseSettleSeconds = 0.3;  // before the first rest pose is taken
constexpr double kLongestGap = 0.25;     // s: a longer gap in the samples counts as this long
constexpr double kHardestJolt = 6;       // m/s^2 off gravity that no squat or push-up reaches
constexpr double kDegrees = 57.29577951308232;

}  // namespace

double MotionSignal::Next(const MotionSample& sample) {
    const double dt = std::clamp(lastT_ ? sample.t - *lastT_ : 0.0, 0.0, kLongestGap);
    lastT_ = sample.t;
    accel_ = sample.accel;
    gravity_.Next(sample, dt);
    gravityLength_.Next(glm::dot(accel_, gravity_.up()), dt);
    switch (kind_) {
        case MotionSignalKind::Depth: return Depth(dt);
        case MotionSignalKind::Tilt:
            settled_ += dt;
            if (!restUp_ && settled_ >= kRestPoseSettleSeconds) TakeRestPoseHere();
            return Tilt();
        case MotionSignalKind::Jolt: return Jolt(dt);
        case MotionSignalKind::Bounce: return Bounce(dt);
    }
    return 0;
}

double MotionSignal::Depth(double dt) {
    // Shaken that hard, the height integrated from it runs off: start it again.
    if (std::abs(glm::length(accel_) - gravityLength_.value()) > kHardestJolt) {
        velocity_ = 0;
        bottom_ = height_;
    }
    const double vertical = glm::dot(accel_, gravity_.up()) - gravityLength_.value();
    const double leak = std::exp(-dt / kLeakSeconds);
    velocity_ = velocity_ * leak + vertical * dt;
    height_ = height_ * leak + velocity_ * dt;
    bottom_ = std::min(height_, bottom_ + kBottomRiseRate * dt);
    return height_ - bottom_;
}

double MotionSignal::Tilt() {
    if (!restUp_) return 0;
    const double cosine = std::clamp(glm::dot(*restUp_, gravity_.up()), -1.0, 1.0);
    return std::acos(cosine) * kDegrees;
}

double MotionSignal::Jolt(double dt) {
    return smooth_.Next(glm::length(accel_ - gravity_.up() * gravityLength_.value()), dt);
}

double MotionSignal::Bounce(double dt) {
    return smooth_.Next(glm::dot(accel_, gravity_.up()) - gravityLength_.value(), dt);
}

void MotionSignal::TakeRestPoseHere() {
    if (gravity_.ready()) restUp_ = gravity_.up();
    bottom_ = height_;
}

}  // namespace kw
