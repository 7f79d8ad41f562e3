/*
 * Checks how a tween moves one object's local x over half a second, and how the easing curves
 * behave on their own. The fixture places one object at x 0, and Slide starts a tween on it whose
 * callback adds to a counter. Each fixture test then steps frames and compares x, the counter or
 * the number of tweens still running. Half a second is 30 frames, and the frame counts in the
 * tests follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "engine/Tween.h"

namespace kw::testing {
namespace {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        Load("tween", [](Scene&) {});
        strip = &e().activeScene()->CreateObject("levelImage_Child");
        // y and z are not zero, so a slide that wrote to them as well would show in the checks.
        strip->transform().localPosition = glm::vec3(0, 7, 3);
    }
    void Slide(float to, Ease ease = Ease::Linear) {
        Tween::MoveLocalX(strip->transform(), to, 0.5f, ease, [this] { ++callbacks; });
    }
    float x() const { return strip->transform().localPosition.x; }

    GameObject* strip = nullptr;
    int callbacks = 0;
};

TEST_F(TweenTest, AHalfSecondSlideEndsOnTimeAndCallsBackOnce) {
    Slide(-1000);
    Frames(15);
    EXPECT_NEAR(x(), -500, 1);
    Frames(14);
    EXPECT_EQ(callbacks, 0);
    EXPECT_GT(x(), -1000);
    Frames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(x(), -1000);
    EXPECT_EQ(strip->transform().localPosition.y, 7);
    EXPECT_EQ(strip->transform().localPosition.z, 3);
    Frames(60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(e().system<TweenSystem>().running(), 0u);
}

TEST_F(TweenTest, ATimeScaleOfZeroHoldsIt) {
    Slide(1000);
    Frames(6);
    // Six of the 30 frames are spent here. The 24 after the pause complete them, so the held
    // frames must not count.
    const float held = x();
    e().time().timeScale = 0;
    Frames(120);
    EXPECT_EQ(x(), held);
    EXPECT_EQ(callbacks, 0);
    e().time().timeScale = 1;
    Frames(24);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(x(), 1000);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    Slide(-1000);
    Frames(10);
    e().Destroy(*strip);
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(e().system<TweenSystem>().running(), 0u);
}

TEST_F(TweenTest, ACallbackMayStartTheNextTween) {
    // This callback does not count itself; the one call counted comes from the Slide it starts,
    // which needs 30 frames of its own.
    Tween::MoveLocalX(strip->transform(), 100, 0.5f, Ease::Linear, [this] { Slide(0); });
    Frames(30);
    EXPECT_FLOAT_EQ(x(), 100);
    Frames(30);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, AnEasedSlideKeepsItsEndsAndBendsBetween) {
    Slide(-1000, Ease::InQuad);
    Frames(15);
    // Half the time squared is a quarter of the way: 0.25 * -1000.
    EXPECT_NEAR(x(), -250, 1);
    Frames(15);
    EXPECT_FLOAT_EQ(x(), -1000);
}

TEST(Easing, EveryEaseRunsFromZeroToOneThroughItsMiddle) {
    const std::pair<Ease, float> middles[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},  {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InSine, 1.0f - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
    };
    for (auto [ease, middle] : middles) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(Eased(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Eased(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Eased(ease, 0.5f), middle, 1e-6f);
        EXPECT_NEAR(Eased(ease, 2.0f), 1.0f, 1e-6f);  // past the end stays at the end
    }
    // Linear also passes 0.5 at its middle, so a second point is needed: 2 * 0.25 * 0.25 = 0.125.
    EXPECT_NEAR(Eased(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
}

}  // namespace
}  // namespace kw::testing
