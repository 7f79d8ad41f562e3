// Where the navigation aid moves to keep clear of the controls.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/AidClearance.h"

namespace kw::testing {
namespace {

// A rectangle is given by two opposite corners, and the expected value shifts it as a whole.
TEST(AidClearanceMove, TheLeastMoveThatClearsEveryObstacleInsideTheScreen) {
    const UiRect screen{{0, 0}, {1000, 600}};
    struct Case {
        const char* what;
        UiRect rect;
        std::vector<UiRect> obstacles;
        glm::vec2 expected;
    };
    // In the fourth case 20 in x clears the first obstacle's edge at 120, then 70 in y passes the
    // second one's edge at 170. In the last, -40 in x or 40 in y would be shorter but leaves the
    // screen, so 60 in x wins over -100 in y.
    const Case cases[] = {
        {"clear already", {{100, 100}, {150, 150}}, {{{300, 300}, {400, 400}}}, {0, 0}},
        {"off the screen's left", {{-30, 100}, {20, 150}}, {}, {30, 0}},
        {"under a control: out the nearer side", {{90, 100}, {140, 150}}, {{{0, 0}, {120, 300}}}, {30, 0}},
        {"between two: off one, then off the other", {{100, 100}, {150, 150}}, {{{0, 0}, {120, 300}}, {{120, 0}, {200, 170}}}, {20, 70}},
        {"in a corner: the way that stays on the screen", {{0, 560}, {40, 600}}, {{{0, 500}, {60, 600}}}, {60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 move = ClearingMove(c.rect, screen, c.obstacles);
        EXPECT_NEAR(move.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(move.y, c.expected.y, 1e-3f);
    }
}

}  // namespace
}  // namespace kw::testing
