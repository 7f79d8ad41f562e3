#include "desktop/ControllerSensors.h"

namespace kw {
namespace {

glm::dvec3 Reading(const SDL_ControllerSensorEvent& event) { return {event.data[0], event.data[1], event.data[2]}; }

double Seconds(const SDL_ControllerSensorEvent& event) {
    if (event.timestamp_us != 0) return static_cast<double>(event.timestamp_us) / 1e6;
    return static_cast<double>(event.timestamp) / 1e3;
}

bool Enable(SDL_GameController* pad, SDL_SensorType sensor) {
    return SDL_GameControllerHasSensor(pad, sensor) && SDL_GameControllerSetSensorEnabled(pad, sensor, SDL_TRUE) == 0;
}

}  // namespace

bool EnableMotionSensors(SDL_GameController* pad) {
    if (!pad) return false;
    const bool accel = Enable(pad, SDL_SENSOR_ACCEL);
    const bool gyro = Enable(pad, SDL_SENSOR_GYRO);
    return accel && gyro;
}

std::optional<MotionSample> SensorSampler::Take(const SDL_ControllerSensorEvent& event) {
    if (event.sensor == SDL_SENSOR_GYRO) {
        gyro_ = Reading(event);
        return std::nullopt;
    }
    if (event.sensor != SDL_SENSOR_ACCEL) return std::nullopt;
    return MotionSample{Seconds(event), Reading(event), gyro_};
}

}  // namespace kw
