#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "motion/GravityTracker.h"
#include "motion/LowPass.h"
#include "engine/MotionSample.h"
#include "motion/RepetitionProfile.h"

namespace kw {

// Turns the samples into the one figure the detector follows for an exercise
// (see MotionSignalKind). Every kind is measured against gravity, so the
// grip, however the device is turned in the hand, does not change it.
class MotionSignal {
public:
    explicit MotionSignal(MotionSignalKind kind) : kind_(kind) {}

    double Next(const MotionSample& sample);
    // A held pose is the new rest pose (a tilt measured from it again).
    void TakeRestPoseHere();

private:
    double Depth(double dt);
    double Tilt();
    double Jolt(double dt);
    double Bounce(double dt);

    MotionSignalKind kind_;
    std::optional<double> lastT_;
    GravityTracker gravity_;
    glm::dvec3 accel_{0.0};
    LowPass<double> gravityLength_{3.0};
    // Depth: vertical velocity and height, integrated with leaks so that they
    // do not drift, and the bottom the height last reached.
    double velocity_ = 0;
    double height_ = 0;
    double bottom_ = 0;
    std::optional<glm::dvec3> restUp_;
    double settled_ = 0;
    LowPass<double> smooth_{0.03};
};

}  // namespace kw
