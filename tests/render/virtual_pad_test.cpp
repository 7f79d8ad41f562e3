#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "desktop/DesktopInput.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"
#include "../TempFolder.h"
#include "VirtualPad.h"

namespace kw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A returning member in the gym on level 1, played with one of SDL's virtual
// game controllers: every press goes through SDL's controller layer and the
// desktop input, as a real pad's does.
class VirtualPadTest : public ::testing::Test {
protected:
    VirtualPadTest() : engine_({.dataDir = folder_.path()}), input_(engine_) {}
    ~VirtualPadTest() override { Unplug(); }

    void SetUp() override {
        RegisterGameScenes(engine_);
        engine_.prefs().SetInt("PlayerInfo", 1);
        engine_.SkipFirstSceneSteps();
        GameConstants::levelNo = 1;
        engine_.LoadSceneNow("GamePlay");
        Frames(2);
    }

    void PlugIn() {
        index_ = AttachVirtualPad("Kettlewick test pad");
        ASSERT_GE(index_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(stick_, nullptr) << SDL_GetError();
        Frames(1);
    }
    void Unplug() {
        if (!stick_) return;
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
        Frames(1);
    }

    // Each frame takes SDL's events as the desktop's loop does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (SDL_Event event; SDL_PollEvent(&event);) input_.Handle(event, {1280, 720}, {1280, 720});
            engine_.Frame(kFrame);
        }
    }
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick_, button, 1);
        Frames(1);
        SDL_JoystickSetVirtualButton(stick_, button, 0);
        Frames(1);
    }
    void Stick(float x, float y, int frames) {
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767));
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, Sint16(-y * 32767));
        Frames(frames);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, 0);
        Frames(1);
    }
    bool Shown(const char* name) {
        GameObject* object = engine_.Find(name);
        return object && object->activeInHierarchy();
    }

    const testing::TempFolder folder_ = testing::FreshTestFolder();  // made first, removed last
    Engine engine_;
    DesktopInput input_;
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
};

TEST_F(VirtualPadTest, SteersToTheStationTapsToAWinAndPausesAndResumes) {
    PlugIn();
    ASSERT_TRUE(input_.hasPad());
    ASSERT_TRUE(Shown("objective_UI"));
    Press(SDL_CONTROLLER_BUTTON_A);  // the focus comes to OK
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Shown("objective_UI"));

    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Shown("pauseDialog_UI"));
    EXPECT_EQ(engine_.time().timeScale, 0.0f);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Shown("pauseDialog_UI"));
    EXPECT_EQ(engine_.time().timeScale, 1.0f);

    // Taken away mid-game, the pad pauses as the back key would; plugged in
    // again, it carries on.
    Unplug();
    EXPECT_FALSE(input_.hasPad());
    EXPECT_TRUE(Shown("pauseDialog_UI"));
    PlugIn();
    ASSERT_TRUE(input_.hasPad());
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Shown("pauseDialog_UI"));

    // Bearing a little left, the stick walks the player into the squat station.
    Stick(-0.035f, 1.0f, 6 * 60);
    ASSERT_TRUE(Shown("StartExerciseDailoug"));
    for (int i = 0; i < 89 && !GameConstants::levelComplete; ++i) {
        Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        Frames(17);
        Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        Frames(17);
    }
    Frames(2 * 60);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_TRUE(Shown("gameOver_Dialog"));
}

}  // namespace
}  // namespace kw::test
