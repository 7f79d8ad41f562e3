#include "motion/GravityTracker.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace kw {

namespace {

constexpr double kGravity = 9.81;
constexpr double kPullSeconds = 0.6;    // how fast the accelerometer corrects the drift
constexpr double kTrustedDeviation = 2; // m/s^2 off gravity where the pull is down to a third

}  // namespace

void GravityTracker::Next(const MotionSample& sample, double dt) {
    const double length = glm::length(sample.accel);
    if (!ready_) {
        if (length > 0) up_ = sample.accel / length, ready_ = true;
        return;
    }
    // Gravity seen from a device that turns by w turns the other way.
    up_ -= glm::cross(sample.gyro, up_) * dt;
    if (length > 0) {
        const double off = (length - kGravity) / kTrustedDeviation;
        const double trust = std::exp(-off * off);
        const double pull = (1.0 - std::exp(-dt / kPullSeconds)) * trust;
        up_ += (sample.accel / length - up_) * pull;
    }
    up_ = glm::normalize(up_);
}

}  // namespace kw
