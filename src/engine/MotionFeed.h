#pragma once
#include <functional>
#include <vector>

#include "engine/MotionSample.h"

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

    // Whether the game reads the sensors now (move-along mode in play): a
    // device's sensors run only then, as they cost a controller's battery.
    // The device's side listens for the changes; none: nobody listens.
    void SetWanted(bool wanted);
    bool wanted() const { return wanted_; }
    void SetWantedListener(std::function<void(bool)> listener) { wantedListener_ = std::move(listener); }

    void Queue(const MotionSample& sample);
    // Every sample queued since the last call, oldest first.
    std::vector<MotionSample> Take();

    // Where the samples a set is played from go as well (--record-motion); none: nowhere.
    void SetRecorder(std::function<void(const MotionSample&)> recorder) { recorder_ = std::move(recorder); }
    void Record(const MotionSample& sample) const {
        if (recorder_) recorder_(sample);
    }

private:
    std::vector<MotionSample> queued_;
    bool sensorPresent_ = false;
    bool wanted_ = false;
    std::function<void(bool)> wantedListener_;
    std::function<void(const MotionSample&)> recorder_;
};

}  // namespace kw
