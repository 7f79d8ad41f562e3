/*
 * Checks how DesktopInput turns a controller's sensor events into motion samples for the engine.
 * The fixture attaches a virtual pad, and a first Pump lets the input take it up; each test then
 * queues readings with Push and hands them over with Pump. Accelerometer readings make the
 * samples, gyroscope readings only update the rotation that goes with them, and Take empties the
 * feed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/DesktopInput.h"
#include "engine/Engine.h"
#include "../TempFolder.h"
#include "VirtualPad.h"

namespace kw::test {
namespace {

// Sensor readings arrive through SDL's event queue as a controller's would.
// This SDL's virtual pads have no sensors, so the updates are pushed by hand.
class ControllerSensorsTest : public ::testing::Test {
protected:
    ControllerSensorsTest() : engine_({.dataDir = folder_.path()}), input_(engine_) {}
    ~ControllerSensorsTest() override {
        // SetUp can stop at any of its ASSERTs, so each step is undone only if it was reached. The
        // stick is closed before its device is detached.
        if (stick_) SDL_JoystickClose(stick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }

    void SetUp() override {
        index_ = AttachVirtualPad("Kettlewick sensor pad");
        ASSERT_GE(index_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(stick_, nullptr);
        // Events name a pad by its instance id, not by the device index that attaching returned,
        // so Push needs this one.
        padId_ = SDL_JoystickInstanceID(stick_);
        Pump();
        ASSERT_TRUE(input_.hasPad());
    }

    void Push(SDL_JoystickID which, SDL_SensorType sensor, float x, float y, float z, Uint64 microseconds) {
        // The reading goes in as a copy, so the local event may end here. SDL_PushEvent returns 1
        // when the event was queued and 0 when a filter dropped it.
        SDL_Event event{};
        event.type = SDL_CONTROLLERSENSORUPDATE;
        event.csensor.which = which;
        event.csensor.sensor = sensor;
        event.csensor.data[0] = x;
        event.csensor.data[1] = y;
        event.csensor.data[2] = z;
        event.csensor.timestamp_us = microseconds;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Pump() {
        for (SDL_Event event; SDL_PollEvent(&event);) input_.Handle(event, {1280, 720}, {1280, 720});
    }

    const testing::TempFolder folder_ = testing::FreshTestFolder();
    Engine engine_;
    DesktopInput input_;
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    SDL_JoystickID padId_ = -1;
};

TEST_F(ControllerSensorsTest, EachAccelerometerReadingBecomesASampleWithTheLatestRotation) {
    // A pad without sensors is said to have none.
    EXPECT_FALSE(engine_.input().motion().sensorPresent());
    engine_.input().motion().SetWanted(true);

    Push(padId_, SDL_SENSOR_ACCEL, 0.5f, 0.25f, 9.81f, 1'000'000);  // before any rotation: none yet
    Push(padId_, SDL_SENSOR_GYRO, 0.1f, -0.2f, 0.3f, 1'005'000);
    Push(padId_, SDL_SENSOR_ACCEL, 1.5f, -2.0f, 9.0f, 1'010'000);
    Push(padId_ + 100, SDL_SENSOR_ACCEL, 7.0f, 7.0f, 7.0f, 1'015'000);  // another pad's: not the one played
    Pump();

    // Four events give two samples: the gyroscope reading makes none of its own, and the one with
    // the other id is dropped. Times turn from microseconds to seconds, so 1'010'000 becomes 1.01.
    const auto samples = engine_.input().motion().Take();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_DOUBLE_EQ(samples[0].t, 1.0);
    // 9.81f is not exact; this long number is its value widened to double. 0.5 and 0.25 are exact.
    EXPECT_EQ(samples[0].accel, glm::dvec3(0.5, 0.25, 9.8100004196166992));
    EXPECT_EQ(samples[0].gyro, glm::dvec3(0.0));
    EXPECT_DOUBLE_EQ(samples[1].t, 1.01);
    EXPECT_FLOAT_EQ(static_cast<float>(samples[1].accel.y), -2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(samples[1].gyro.x), 0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(samples[1].gyro.z), 0.3f);
    EXPECT_TRUE(engine_.input().motion().Take().empty());  // taken once
}

TEST_F(ControllerSensorsTest, ReadingsGoToTheFeedOnlyWhileTheGameWantsThem) {
    MotionFeed& motion = engine_.input().motion();
    Push(padId_, SDL_SENSOR_GYRO, 0.4f, 0.0f, 0.0f, 1'000'000);
    Push(padId_, SDL_SENSOR_ACCEL, 0.0f, 0.0f, 9.81f, 1'010'000);
    Pump();
    EXPECT_TRUE(motion.Take().empty()) << "tap mode: nothing is read";

    // The rotation of 0.4 pushed earlier was handled while the feed was not wanted, so the next
    // sample must start from zero rotation.
    motion.SetWanted(true);
    Push(padId_, SDL_SENSOR_ACCEL, 0.0f, 1.0f, 9.81f, 1'020'000);
    Pump();
    const auto samples = motion.Take();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].gyro, glm::dvec3(0.0)) << "the rotation read before is no part of it";

    motion.SetWanted(false);
    Push(padId_, SDL_SENSOR_ACCEL, 0.0f, 2.0f, 9.81f, 1'030'000);
    Pump();
    EXPECT_TRUE(motion.Take().empty());
}

}  // namespace
}  // namespace kw::test
