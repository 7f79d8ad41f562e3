#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/ScreenTurn.h"

namespace kw::test {
namespace {

// A 390×844 phone held upright: the game is laid out on 844×390 and its top lies along
// the window's right side, its right along the window's bottom.
TEST(ScreenTurn, PortraitWindowTurnsTheLandscapePictureAQuarterBothWays) {
    const ScreenTurn turn = ScreenTurn::ForWindow({390, 844});
    ASSERT_TRUE(turn.turned());
    EXPECT_EQ(turn.logicalSize(), glm::ivec2(844, 390));
    const struct {
        const char* where;
        glm::vec2 logical, window;
    } cases[] = {
        {"bottom-left", {0, 0}, {0, 844}},
        {"bottom-right", {844, 0}, {0, 0}},
        {"top-left", {0, 390}, {390, 844}},
        {"top-right", {844, 390}, {390, 0}},
        {"a button", {100, 300}, {300, 744}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(turn.ToWindow(c.logical), c.window);
        EXPECT_EQ(turn.ToLogical(c.window), c.logical);
    }
}

TEST(ScreenTurn, LandscapeAndSquareWindowsAndOffscreenTargetsStayUpright) {
    const ScreenTurn upright[] = {ScreenTurn::ForWindow({1280, 720}), ScreenTurn::ForWindow({500, 500}),
                                  ScreenTurn::Upright({1080, 1920})};
    for (const ScreenTurn& turn : upright) {
        EXPECT_FALSE(turn.turned());
        EXPECT_EQ(turn.logicalSize(), turn.window());
        EXPECT_EQ(turn.ToLogical({12, 34}), glm::vec2(12, 34));
        EXPECT_EQ(turn.ClipFromLogical(), glm::mat4(1.0f));
    }
}

// The picture is drawn through the clip-space turn and touches come back through
// ToLogical: both must put a point at the same pixel, or a tap misses what it hits.
TEST(ScreenTurn, ClipSpaceTurnPutsAPointWhereToWindowDoes) {
    const ScreenTurn turn = ScreenTurn::ForWindow({390, 844});
    const glm::vec2 logical = turn.logicalSize(), window = turn.window();
    for (const glm::vec2 point : {glm::vec2(100, 300), glm::vec2(800, 20), glm::vec2(422, 195)}) {
        const glm::vec2 clip = point / logical * 2.0f - 1.0f;
        const glm::vec4 turned = turn.ClipFromLogical() * glm::vec4(clip, 0, 1);
        const glm::vec2 drawnAt = (glm::vec2(turned) + 1.0f) / 2.0f * window;
        const glm::vec2 expected = turn.ToWindow(point);
        EXPECT_NEAR(drawnAt.x, expected.x, 1e-3f);
        EXPECT_NEAR(drawnAt.y, expected.y, 1e-3f);
    }
}

}  // namespace
}  // namespace kw::test
