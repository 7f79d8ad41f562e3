#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace kw {

// One reading of a hand-held device's motion sensors, in the device's own axes:
// acceleration in m/s^2 with gravity in it (a device at rest reads about 9.81
// pointing up), rotation rate in rad/s (right-handed).
struct MotionSample {
    double t = 0;  // seconds, rising
    glm::dvec3 accel{0.0};
    glm::dvec3 gyro{0.0};
};

// Where the samples come from: a game controller's sensors, a recording, or
// later a browser's motion events. The game takes what arrived each frame.
class MotionSource {
public:
    virtual ~MotionSource() = default;
    // False when there is no device whose sensors can be read.
    virtual bool HasSensor() const = 0;
    // The samples that came in since the last call, oldest first.
    virtual std::vector<MotionSample> TakeSamples() = 0;
};

}  // namespace kw
