#pragma once
#include <vector>

#include "platform/MotionSample.h"

namespace kw {

// Where a device's motion sensors hand their readings to the game, without the
// game knowing the device: the desktop queues a controller's samples here, a
// script a recording's. The game takes them each frame; with nobody taking
// them (tap mode) the oldest go, so a sensor left on holds no memory.
class MotionFeed {
public:
    static constexpr std::size_t kMostQueued = 1024;  // ten seconds at 100 Hz

    void SetSensorPresent(bool present) { sensorPresent_ = present; }
    // Whether a device that reports motion is connected.
    bool sensorPresent() const { return sensorPresent_; }

    void Queue(const MotionSample& sample);
    // Every sample queued since the last call, oldest first.
    std::vector<MotionSample> Take();

private:
    std::vector<MotionSample> queued_;
    bool sensorPresent_ = false;
};

}  // namespace kw
