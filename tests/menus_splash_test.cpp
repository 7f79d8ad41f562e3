#include <gtest/gtest.h>

#include "GameFixture.h"

namespace kw::testing {
namespace {

class Splash : public GameTest {};

TEST_F(Splash, SoundsAtTwoTenthsAndOpensTheMenuAtThreePointTwoSeconds) {
    LoadScene("SplashScreen");
    // The sequence starts in the first frame of the scene, the one LoadScene ran.
    const double started = engine().time().time;
    constexpr double kFrame = HeadlessDriver::kFrameSeconds;

    ASSERT_TRUE(RunUntil([&] { return !Heard(NewSounds()).empty(); }, 1.0));
    // The time of the frame that played it: a wait ends on the first frame at or past its time.
    const double soundAt = engine().time().time - started;
    EXPECT_GE(soundAt, 0.2 - 1e-6);
    EXPECT_LT(soundAt, 0.2 + kFrame + 1e-6);
    EXPECT_EQ(engine().activeSceneName(), "SplashScreen");

    ASSERT_TRUE(RunUntil([&] { return engine().activeSceneName() == "MainMenu"; }, 4.0));
    const double menuAt = engine().time().time - started;
    EXPECT_GE(menuAt, 3.2 - 1e-6);
    // Each of the two waits may end up to a frame late.
    EXPECT_LT(menuAt, 3.2 + 2 * kFrame + 1e-6);
}

TEST_F(Splash, PlaysItsOwnSplashSound) {
    LoadScene("SplashScreen");
    Seconds(0.5);
    const auto records = NewSounds();
    ASSERT_EQ(Heard(records), std::vector<std::string>{"splash"});
    EXPECT_EQ(records.front().object, "SplashSceen");
}

}  // namespace
}  // namespace kw::testing
