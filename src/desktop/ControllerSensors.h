#pragma once
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <optional>

#include "engine/MotionSample.h"

namespace kw {

// Whether a pad has an accelerometer and a gyroscope: the repetition detector
// needs them together.
bool HasMotionSensors(SDL_GameController* pad);
// Turns a pad's two motion sensors on or off, where it has them.
void SetMotionSensorsEnabled(SDL_GameController* pad, bool enabled);

// Pairs a pad's sensor readings into motion samples. The two sensors report
// apart; each accelerometer reading makes a sample with the latest rotation
// rate. Times are the reading's own where the pad gives one.
class SensorSampler {
public:
    std::optional<MotionSample> Take(const SDL_ControllerSensorEvent& event);
    void Reset() { gyro_ = glm::dvec3(0.0); }

private:
    glm::dvec3 gyro_{0.0};
};

}  // namespace kw
