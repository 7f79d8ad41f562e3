/*
 * Checks the axes a Joystick reports when it is dragged by a pointer, held from code, re-centred
 * or left to the keyboard. Pointer positions are in screen pixels and the radius is in canvas
 * units, so a drag is divided by 1.5 before it is compared with 80.
 */
#include <gtest/gtest.h>

#include "engine/Joystick.h"
#include "screen_fixture.h"

namespace kw::testing {
namespace {

using Kind = PointerEvent::Kind;

class JoystickTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        e().setScreenSize({1920, 1080});  // 1.5 pixels per canvas unit
        canvas = &AddCanvas("Player_UI");
        stick = &AddWidget("joystick", *canvas, {200, 200}, {200, 200}).AddComponent<Joystick>();
        stick->radius = 80;
    }
    void ExpectAxes(glm::vec2 expected) {
        EXPECT_NEAR(stick->axes().x, expected.x, 1e-4f);
        EXPECT_NEAR(stick->axes().y, expected.y, 1e-4f);
    }

    GameObject* canvas = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ADragMovesTheAxesFromWhereThePressWas) {
    // In canvas units this is about (187, 220), off the stick's centre at (200, 200), yet the axes
    // start at 0 since a drag is measured from the press.
    const glm::vec2 press{280, 330};  // screen pixels, inside the stick
    Pointer(Kind::Down, press);
    Frames(1);
    ExpectAxes({0, 0});
    Pointer(Kind::Move, press + glm::vec2(60, 0));  // 40 canvas units: half the radius
    Frames(1);
    ExpectAxes({0.5f, 0});
    Pointer(Kind::Move, press + glm::vec2(0, -600));  // far past the radius: a full axis
    Frames(1);
    ExpectAxes({0, -1});
    Pointer(Kind::Up, press);
    Frames(1);
    ExpectAxes({0, 0});
}

TEST_F(JoystickTest, HoldJoystickGoesThroughThePointerAndHoldsUntilReleased) {
    // (0.6, -0.8) has length 1, a full push, so it must come back unscaled.
    ASSERT_TRUE(HoldJoystick(e(), {0.6f, -0.8f}));
    Frames(30);
    ExpectAxes({0.6f, -0.8f});
    ReleaseJoystick(e());
    ExpectAxes({0, 0});

    AddPanel("pauseDialog_UI", *canvas, {640, 360}, {1280, 720});  // over everything
    EXPECT_FALSE(HoldJoystick(e(), {1, 0}));
    ExpectAxes({0, 0});
}

TEST_F(JoystickTest, ReCentringZeroesTheAxesUntilTheNextPress) {
    const glm::vec2 press{300, 300};
    Pointer(Kind::Down, press);
    // 120 pixels are 80 canvas units, exactly the radius, so the axis is full.
    Pointer(Kind::Move, press + glm::vec2(120, 0));
    Frames(1);
    ExpectAxes({1, 0});
    stick->ReCenter({0, 0});
    ExpectAxes({0, 0});
    EXPECT_EQ(stick->handleOffset(), glm::vec2(0.0f));
    Pointer(Kind::Move, press + glm::vec2(0, 120));  // the same finger goes on dragging
    Frames(1);
    ExpectAxes({0, 0});

    stick->Hold({0, 1});
    stick->ReCenter({0, 0});
    ExpectAxes({0, 0});
}

TEST_F(JoystickTest, TheKeyboardSteersWhileNobodyDrags) {
    e().input().SetAxes({-1, 0});
    ExpectAxes({-1, 0});
    // A hold outranks the keyboard's axes, and its release uncovers them again, as they were not
    // cleared.
    stick->Hold({0, 1});
    ExpectAxes({0, 1});
    stick->Release();
    ExpectAxes({-1, 0});
}

}  // namespace
}  // namespace kw::testing
