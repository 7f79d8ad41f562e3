// At every station a repetition moves the figure a lot: two moments of one
// repetition, drawn as the player sees them, differ in many of the figure's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../FigureOnScreen.h"
#include "RenderFixture.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/HeadlessDriver.h"
#include "engine/UiSystem.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"

namespace kw::test {
namespace {

using kw::testing::FigureOnScreen;
using kw::testing::kStations;
using kw::testing::Station;

// A pixel counts as changed when a channel moves by more than this.
constexpr int kChange = 40;
// The least share of the figure's screen box that must change between the moments.
constexpr double kLeastChangedShare = 0.12;

class ExerciseMotionRender : public RenderFixture, public ::testing::WithParamInterface<Station> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterGameScenes(engine());
        renderer_ = std::make_unique<FrameRenderer>(engine().log());
        engine().prefs().SetInt("PlayerInfo", 1);
        engine().setScreenSize(kReferenceScreen);
        engine().SkipFirstSceneSteps();
        GameConstants::levelNo = GetParam().level;
        engine().LoadSceneNow("GamePlay");
        Frames(2);
        ASSERT_TRUE(ClickButton(engine(), "OkObjectiveButton_OnClick"));
        Frames(1);
        player_ = engine().FindWithTag("Player");
        ASSERT_NE(player_, nullptr);
        player_->transform().setPosition(engine().FindPath(GetParam().volume)->transform().position());
        Frames(180);  // the camera swings round and settles
        for (Canvas* canvas : Canvas::InDrawOrder(engine())) SetShown(&canvas->gameObject(), false);
    }
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    void Frames(int n) { HeadlessDriver(engine()).Frames(n); }

    // Runs on (the exercise in slow motion, untapped) until the clip reaches
    // `share` of its length, then draws the frame.
    Picture DrawAt(float share) {
        Animator& animator = *player_->GetComponent<Animator>();
        const float length = animator.currentClipLength();
        float last = animator.stateTime();
        for (int i = 0; i < 60 * 60; ++i) {
            Frames(1);
            const float now = animator.stateTime();
            const float mark = share * length;
            if ((last < mark || last > now) && now >= mark) break;
            last = now;
        }
        return DrawFrameOffscreen(*renderer_, engine(), kReferenceScreen);
    }

    std::unique_ptr<FrameRenderer> renderer_;
    GameObject* player_ = nullptr;
};

TEST_P(ExerciseMotionRender, TwoMomentsOfARepetitionDifferInManyOfTheFiguresPixels) {
    const Picture start = DrawAt(0.0f);
    const UiRect startBox = FigureOnScreen(*player_, *Camera::main(engine()));
    int mostChanged = 0;
    UiRect box = startBox;
    for (float share : {0.25f, 0.5f}) {
        const Picture later = DrawAt(share);
        const UiRect laterBox = FigureOnScreen(*player_, *Camera::main(engine()));
        const UiRect both{glm::min(startBox.min, laterBox.min), glm::max(startBox.max, laterBox.max)};
        int changed = 0;
        for (int y = std::max(0, int(both.min.y)); y < std::min(kReferenceScreen.y, int(both.max.y)); ++y)
            for (int x = std::max(0, int(both.min.x)); x < std::min(kReferenceScreen.x, int(both.max.x)); ++x) {
                const Rgb a = PixelAt(start, x, y), b = PixelAt(later, x, y);
                if (!Near(a, b, kChange)) ++changed;
            }
        if (changed > mostChanged) {
            mostChanged = changed;
            box = both;
        }
    }
    const double area = double(box.max.x - box.min.x) * double(box.max.y - box.min.y);
    ASSERT_GT(area, 0);
    EXPECT_GE(mostChanged / area, kLeastChangedShare)
        << mostChanged << " of " << area << " pixels of the figure's box change across the repetition";
}

INSTANTIATE_TEST_SUITE_P(Stations, ExerciseMotionRender, ::testing::ValuesIn(kStations),
                         [](const auto& instance) { return "level" + std::to_string(instance.param.level); });

}  // namespace
}  // namespace kw::test
