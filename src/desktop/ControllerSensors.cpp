/*
 * Reads a controller's sensor events into motion samples and switches the sensors behind them on
 * and off. A gyroscope event is only remembered; the next accelerometer event carries it out, so
 * samples come at the accelerometer's pace.
 */
#include "desktop/ControllerSensors.h"

namespace kw {
namespace {

glm::dvec3 Reading(const SDL_ControllerSensorEvent& event) { return {event.data[0], event.data[1], event.data[2]}; }

double Seconds(const SDL_ControllerSensorEvent& event) {
    // Zero means the hardware gave no time, so the event's own millisecond stamp stands in: 2500
    // becomes 2.5 seconds.
    if (event.timestamp_us != 0) return static_cast<double>(event.timestamp_us) / 1e6;
    return static_cast<double>(event.timestamp) / 1e3;
}

}  // namespace

bool HasMotionSensors(SDL_GameController* pad) {
    return pad && SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) && SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO);
}

void SetMotionSensorsEnabled(SDL_GameController* pad, bool enabled) {
    if (!HasMotionSensors(pad)) return;
    for (SDL_SensorType sensor : {SDL_SENSOR_ACCEL, SDL_SENSOR_GYRO})
        SDL_GameControllerSetSensorEnabled(pad, sensor, enabled ? SDL_TRUE : SDL_FALSE);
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
