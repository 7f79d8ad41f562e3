#pragma once
#include <glm/vec3.hpp>

namespace kw {

// One reading of a hand-held device's motion sensors, in the device's own axes:
// acceleration in m/s^2 with gravity in it (a device at rest reads about 9.81
// pointing up), rotation rate in rad/s (right-handed).
struct MotionSample {
    double t = 0;  // seconds, rising
    glm::dvec3 accel{0.0};
    glm::dvec3 gyro{0.0};
};

}  // namespace kw
