#pragma once
#include <glm/vec3.hpp>

#include "engine/MotionSample.h"

namespace kw {

// Which way is up, in the device's axes, while the device moves: the rotation
// rate turns the last estimate, the accelerometer pulls it back toward what it
// reads. The pull weakens while the device accelerates hard (a punch, an arm
// swung round), when the accelerometer says little about gravity.
class GravityTracker {
public:
    void Next(const MotionSample& sample, double dt);
    const glm::dvec3& up() const { return up_; }  // unit length
    bool ready() const { return ready_; }

private:
    glm::dvec3 up_{0.0, 0.0, 1.0};
    bool ready_ = false;
};

}  // namespace kw
