// What the player sees at a station: the follow camera swings round to watch
// the exercise from the side or the front, and the whole figure stays on the
// screen, clear of the exercise panel and the top bar, through a repetition.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "FigureOnScreen.h"
#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "engine/Camera.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

constexpr glm::ivec2 kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class StationViewTest : public GameTest, public ::testing::WithParamInterface<Station> {
protected:
    void OpenLevel(glm::ivec2 screen) {
        engine().setScreenSize(screen);
        SetPref(PrefKeys::PlayerInfo, 1);
        StartLevel(GetParam().level);
        ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        player = Live<GamePlayScript>()->currentPlayer;
        camera = Camera::main(engine());
        ASSERT_NE(camera, nullptr);
    }
    void StepIn() {
        GameObject* volume = Find(GetParam().volume);
        ASSERT_NE(volume, nullptr);
        player->transform().setPosition(volume->transform().position());
    }

    // Taps in turn, three a second, for `seconds`, calling `each` after every frame.
    template <class Each>
    void Exercise(double seconds, Each each) {
        bool right = true;
        for (long frame = 0; frame < HeadlessDriver::FramesFor(seconds); ++frame) {
            if (frame % 20 == 0) {
                Click(right ? "IncrementTextButtonRight" : "IncrementTextButtonLeft");
                right = !right;
            } else {
                Frames(1);
            }
            each();
        }
    }

    // Degrees between the player's facing and the way from the player to the camera (0: straight in front).
    float CameraAngle() const {
        glm::vec3 toCamera = camera->transform().position() - player->transform().position();
        glm::vec3 facing = player->transform().forward();
        toCamera.y = facing.y = 0;
        return glm::degrees(std::acos(glm::dot(glm::normalize(toCamera), glm::normalize(facing))));
    }

    GameObject* player = nullptr;
    Camera* camera = nullptr;
};

TEST_P(StationViewTest, TheCameraWatchesFromTheSideOrTheFrontWhileWalkingItTrails) {
    OpenLevel(kScreens[0]);
    Seconds(1);
    EXPECT_GT(CameraAngle(), 150) << "before the station the camera trails the player";
    StepIn();
    Seconds(3);
    EXPECT_GE(CameraAngle(), 20);
    EXPECT_LE(CameraAngle(), 100) << "at the station the camera shows the exercise, not the player's back";
}

TEST_P(StationViewTest, TheWholeFigureStaysOnScreenClearOfThePanelThroughARepetition) {
    for (const glm::ivec2 screen : kScreens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        OpenLevel(screen);
        StepIn();
        Seconds(3);  // the camera settles
        // The panel, everything on it (the buttons' arrows stand above it), and the top bar.
        std::vector<GameObject*> covers = {Find("topBar")};
        const auto addPanel = [&](auto& self, GameObject& object) -> void {
            covers.push_back(&object);
            for (Transform* child : object.transform().children()) self(self, child->gameObject());
        };
        addPanel(addPanel, *Find("StartExerciseDailoug"));
        const UiRect onScreen{glm::vec2(0), glm::vec2(screen)};
        Exercise(2.5, [&] {
            if (HasFailure()) return;  // one report per screen is enough
            bool behind = false;
            const UiRect figure = FigureOnScreen(*player, *camera, &behind);
            EXPECT_FALSE(behind) << "part of the figure is behind the camera";
            EXPECT_TRUE(figure.min.x >= onScreen.min.x && figure.min.y >= onScreen.min.y && figure.max.x <= onScreen.max.x &&
                        figure.max.y <= onScreen.max.y)
                << "the figure leaves the screen";
            for (GameObject* cover : covers) {
                if (!cover->activeInHierarchy()) continue;
                const auto rect = ScreenRectOf(*cover, screen);
                ASSERT_TRUE(rect);
                EXPECT_FALSE(Overlap(figure, *rect))
                    << cover->name() << " covers the figure: figure y " << figure.min.y << ".." << figure.max.y << ", "
                    << cover->name() << " y " << rect->min.y << ".." << rect->max.y;
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, StationViewTest, ::testing::ValuesIn(kStations),
                         [](const auto& instance) { return "level" + std::to_string(instance.param.level); });

}  // namespace
}  // namespace kw::testing
