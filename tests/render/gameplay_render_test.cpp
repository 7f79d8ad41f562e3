#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "desktop/FrameRenderer.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "RenderFixture.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"

namespace kw::test {
namespace {

// The gym scene on a level, as its first frames leave it, drawn whole.
class GymRender : public RenderFixture {
protected:
    void Open(int level, const char* lang) {
        RegisterGameScenes(engine());
        ASSERT_TRUE(engine().HasScene("GamePlay"));
        renderer_ = std::make_unique<FrameRenderer>(engine().log());
        engine().prefs().SetString("lang", lang);
        engine().setScreenSize(kReferenceScreen);
        engine().SkipFirstSceneSteps();
        GameConstants::levelNo = level;
        engine().LoadSceneNow("GamePlay");
        for (int i = 0; i < 10; ++i) engine().Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    Picture Draw() { return DrawFrameOffscreen(*renderer_, engine(), kReferenceScreen); }
    // The colour where the main camera sees a world point.
    static Rgb SeenAt(const Picture& p, const Camera& camera, const glm::vec3& world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0) << "in front of the camera";
        EXPECT_TRUE(screen.x >= 0 && screen.x < kReferenceScreen.x && screen.y >= 0 && screen.y < kReferenceScreen.y) << "on the screen";
        return PixelAt(p, std::clamp(int(screen.x), 0, kReferenceScreen.x - 1), std::clamp(int(screen.y), 0, kReferenceScreen.y - 1));
    }
    std::unique_ptr<FrameRenderer> renderer_;
};

// Level 6 opens facing its punching bag down the hall; with the overlays hidden
// the 3D picture alone shows the floor at the player's side and the bag's red.
TEST_F(GymRender, FirstFrameShowsTheFloorAndTheStationInTheirColours) {
    Open(6, "en");
    for (Canvas* canvas : Canvas::InDrawOrder(engine())) SetShown(&canvas->gameObject(), false);
    const Picture p = Draw();
    const Camera* camera = Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    const GameObject* player = engine().FindWithTag("Player");
    const GameObject* bag = engine().FindPath("LevelsObject[5]/punchingBagAnimation/bag");
    ASSERT_TRUE(player && bag);

    const int distinct = CountPixels(p, 0, 0, kReferenceScreen.x, kReferenceScreen.y, [&](Rgb c) { return !Near(c, PixelAt(p, 0, 0), 12); });
    EXPECT_GT(distinct, kReferenceScreen.x * kReferenceScreen.y / 4) << "the first frame is not one colour";

    const glm::vec3 beside = player->transform().position() + glm::vec3(1.5f, 0, 0);
    const Rgb floor = SeenAt(p, *camera, {beside.x, 0, beside.z});
    EXPECT_TRUE(floor.r > floor.g && floor.g > floor.b && floor.r > 80) << "floor " << floor.r << "," << floor.g << "," << floor.b;

    const Rgb red = SeenAt(p, *camera, bag->transform().position());
    EXPECT_TRUE(red.r > 2 * red.g && red.r > 2 * red.b && red.r > 60) << "bag " << red.r << "," << red.g << "," << red.b;
}

// The first frame of a level, before the navigation aid has placed anything:
// the destination marker is nowhere in its bottom-left corner, and the mark
// by the clock is a stopwatch drawn over the bar, not a filled square.
TEST_F(GymRender, NoStraySquaresByTheClockOrInTheCorner) {
    Open(1, "en");
    const Picture p = Draw();
    const Rgb marker{255, 196, 0};
    EXPECT_EQ(CountPixels(p, 0, 0, 80, 80, [&](Rgb c) { return Near(c, marker, 40); }), 0) << "marker in the corner";

    const GameObject* clockMark = engine().FindPath("topBar/timerPanel/timerWarning");
    ASSERT_NE(clockMark, nullptr);
    const auto rect = ScreenRectOf(*clockMark, kReferenceScreen);
    ASSERT_TRUE(rect);
    const int x0 = int(rect->min.x), y0 = int(rect->min.y), x1 = int(rect->max.x), y1 = int(rect->max.y);
    const int area = (x1 - x0) * (y1 - y0);
    const int ink = CountPixels(p, x0, y0, x1, y1, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    const int bar = CountPixels(p, x0, y0, x1, y1, [](Rgb c) { return c.r < 60 && c.g < 70 && c.b < 80; });
    EXPECT_GT(ink, area / 8) << "the icon is drawn";
    EXPECT_GT(bar, area / 3) << "the bar shows around its lines";
}

// The in-play screen in each language ("lang" as the player saved it).
class GamePlayRender : public GymRender, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GymRender::SetUp();
        Open(1, GetParam());
    }
};

// Labels slid off the screen (the short objective bar rests there) are not checked.
TEST_P(GamePlayRender, EveryLabelOnTheScreenHasInkOfItsColourInItsRect) {
    const Picture p = Draw();
    std::vector<Text*> labels;
    engine().ForEachLiveComponent([&](Component& c) {
        if (auto* text = dynamic_cast<Text*>(&c); text && !text->text.empty() && text->color.a > 200) labels.push_back(text);
    });
    int checked = 0;
    for (Text* label : labels) {
        const auto rect = ScreenRectOf(label->gameObject(), kReferenceScreen);
        ASSERT_TRUE(rect);
        if (rect->min.x < 0 || rect->min.y < 0 || rect->max.x > kReferenceScreen.x || rect->max.y > kReferenceScreen.y) continue;
        ++checked;
        const Rgb ink{label->color.r, label->color.g, label->color.b};
        const int inked = CountPixels(p, int(rect->min.x), int(rect->min.y), int(rect->max.x) + 1, int(rect->max.y) + 1,
                                      [&](Rgb c) { return Near(c, ink, 40); });
        EXPECT_GT(inked, 10) << label->gameObject().name() << " \"" << label->text << "\"";
    }
    EXPECT_GE(checked, 2) << "the in-play screen shows labels";
}

INSTANTIATE_TEST_SUITE_P(Languages, GamePlayRender, ::testing::Values("en", "zh"));

}  // namespace
}  // namespace kw::test
