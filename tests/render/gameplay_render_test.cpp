#include <gtest/gtest.h>

#include <vector>

#include "desktop/FrameRenderer.h"
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "RenderFixture.h"
#include "scenes/GameScenes.h"

namespace kw::test {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// The in-play screen in each language ("lang" as the player saved it).
class GamePlayRender : public RenderFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterGameScenes(engine());
        if (!engine().HasScene("GamePlay")) GTEST_SKIP() << "no gameplay scene registered";
        renderer_ = std::make_unique<FrameRenderer>(engine().log());
        engine().prefs().SetString("lang", GetParam());
        engine().setScreenSize(kScreen);
        engine().SkipFirstSceneSteps();
        engine().LoadSceneNow("GamePlay");
        for (int i = 0; i < 10; ++i) engine().Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    Picture Draw() {
        GlRenderTarget target(kScreen);
        target.Bind();
        renderer_->DrawFrame(engine(), kScreen);
        Picture p;
        ReadPixels(kScreen, p);
        return p;
    }
    std::unique_ptr<FrameRenderer> renderer_;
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
        const auto rect = ScreenRectOf(label->gameObject(), kScreen);
        ASSERT_TRUE(rect);
        if (rect->min.x < 0 || rect->min.y < 0 || rect->max.x > kScreen.x || rect->max.y > kScreen.y) continue;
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
