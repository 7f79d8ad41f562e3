/*
 * Runs the desktop player from start to finish on a scene with one lit box, and checks what a run
 * leaves behind: its status, the frame count, the saved pictures, the preferences and the engine's
 * render device. MakeEngine builds an engine on the test's own data folder, RunDesktop opens the
 * window and steps it, and small components act from inside the run, to quit or to press a key.
 * The engine outlives the run, so the tests can question it afterwards. Engines made in one test
 * share the data folder, which is how saved window settings reach the next run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "desktop/DesktopApp.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderDevice.h"
#include "../TempFolder.h"

namespace kw::test {
namespace {

// Asks the game to quit in the Update of frame `frame`.
class QuitOnFrame : public Component {
public:
    explicit QuitOnFrame(long frame) : frame_(frame) {}
    void Update() override {
        // With >= the request is repeated on later frames too, should the run go on past the
        // chosen one.
        if (engine().time().frameCount >= frame_) engine().app().Quit();
    }

private:
    long frame_;
};

void BuildLitBox(Scene& s, long quitFrame) {
    GameObject& box = s.CreateObject("box");
    box.transform().localPosition = {0, 0, 4};
    box.AddComponent<MeshRenderer>().color = {0.9f, 0.2f, 0.1f, 1};
    GameObject& eye = s.CreateObject("camera");
    eye.AddComponent<Camera>().isMain = true;
    // With 0 no quitter is added, so the run must end by its frame limit.
    if (quitFrame > 0) eye.AddComponent<QuitOnFrame>(quitFrame);
}

// An engine on the lit box, in a data folder of its own, and the pictures a run writes.
class RunDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.window = {320, 240};
        // Without vsync the frames do not wait for the display's refresh.
        options_.vsync = false;
    }

    std::unique_ptr<Engine> MakeEngine(long quitFrame) {
        EngineConfig config;
        // The folder is the same for each engine of a test, so preferences saved by one are there
        // for the next.
        config.dataDir = dir_ / "data";
        config.headless = false;
        auto engine = std::make_unique<Engine>(config);
        engine->RegisterScene("box", [quitFrame](Scene& s) { BuildLitBox(s, quitFrame); });
        engine->LoadSceneNow("box");
        return engine;
    }
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }

    // The PNG at `name` shows the box, red in the middle of the view, and the sky in a corner.
    void ExpectBoxPicture(const char* name) const {
        std::ifstream file(dir_ / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<Picture> shot = DecodePicture(bytes);
        ASSERT_TRUE(shot) << "a PNG at " << name;
        EXPECT_EQ(shot->width, 320);
        EXPECT_EQ(shot->height, 240);
        // Three bytes a pixel: row 120, column 160 is the centre of the 320×240 picture. The box's
        // red is 0.9 against 0.2 green, so a factor of two leaves room for shading.
        const std::uint8_t* middle = shot->row(120) + 160 * 3;
        EXPECT_GT(middle[0], 2 * middle[1]);
        const std::uint8_t* corner = shot->row(235) + 5 * 3;
        EXPECT_GT(corner[2], corner[0]) << "sky";
    }

    DesktopOptions options_;

private:
    const testing::TempFolder dir_ = testing::FreshTestFolder();
};

TEST_F(RunDesktopTest, RunsItsFramesOrUntilQuitThenWritesTheLastFrameAndHandsBackTheDevices) {
    struct Case {
        const char* name;
        long frames;
        long quitFrame;  // 0: never
        long expectFrames;
    };
    // A limit of -1 means no limit, so the second run ends only because the game asks to quit in
    // frame 2.
    const Case cases[] = {{"frame count", 3, 0, 3}, {"game quits", -1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = MakeEngine(c.quitFrame);
        engine->prefs().SetInt("runs", 1);
        options_.frames = c.frames;
        options_.screenshot = PathOf("last.png");
        ASSERT_EQ(RunDesktop(*engine, options_), 0);
        EXPECT_EQ(engine->time().frameCount, c.expectFrames);
        // After the run the engine holds a headless device again, as the window and its GL context
        // do not outlive RunDesktop. The cast gives null for a device of another type.
        EXPECT_NE(dynamic_cast<HeadlessRenderDevice*>(&engine->renderDevice()), nullptr);
        EXPECT_TRUE(std::filesystem::exists(engine->prefs().file())) << "preferences saved";
        ExpectBoxPicture("last.png");
    }
}

TEST_F(RunDesktopTest, APreludeStepsTheEngineInTheWindowAndSavesFramesThenThePlayerGoesOn) {
    auto engine = MakeEngine(0);
    options_.frames = 1;
    options_.screenshot = PathOf("last.png");
    // Starts out true, so the check below also fails if the prelude never runs.
    bool savedNowhere = true;
    const int status = RunDesktop(*engine, options_, [&](const SaveFrame& save) {
        engine->Frame(1.0f / 60);
        engine->Frame(1.0f / 60);
        savedNowhere = save(PathOf("no-such-folder/shot.png"));
        // The prelude's return value decides the rest: 0 lets the player go on, and another value
        // ends the run and becomes its status.
        return save(PathOf("prelude.png")) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(savedNowhere) << "a frame that could not be written says so";
    EXPECT_EQ(engine->time().frameCount, 3) << "two frames of the prelude, then the player's one";
    ExpectBoxPicture("prelude.png");
    ExpectBoxPicture("last.png");
}

TEST_F(RunDesktopTest, APreludeThatFailsEndsTheRunWithItsStatus) {
    auto engine = MakeEngine(0);
    options_.frames = 5;
    options_.screenshot = PathOf("last.png");
    const int status = RunDesktop(*engine, options_, [&](const SaveFrame&) {
        engine->Frame(1.0f / 60);
        return 1;
    });
    EXPECT_EQ(status, 1);
    // Five more frames were asked for, so a run that went on would have counted 6.
    EXPECT_EQ(engine->time().frameCount, 1) << "no frames after a failed prelude";
    EXPECT_FALSE(std::filesystem::exists(PathOf("last.png")));
    EXPECT_NE(dynamic_cast<HeadlessRenderDevice*>(&engine->renderDevice()), nullptr);
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

// What the run's window is like in frame 1, and F11 pressed then as a player would.
struct WindowSeen {
    // A position or size still at -1 means that the component's frame 1 never came.
    glm::ivec2 position{-1}, size{-1};
    bool fullscreen = false;
};
class PressF11 : public Component {
public:
    explicit PressF11(WindowSeen& seen) : seen_(seen) {}
    void Update() override {
        if (engine().time().frameCount != 1) return;
        // The component has no handle to the window, but the run's GL context is current while it
        // updates, and SDL can name the window from that.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GetWindowPosition(window, &seen_.position.x, &seen_.position.y);
        SDL_GetWindowSize(window, &seen_.size.x, &seen_.size.y);
        // SDL's desktop full screen flag contains the plain full screen bit, so a non-zero result
        // covers both kinds.
        seen_.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&key);
    }

private:
    WindowSeen& seen_;
};

TEST_F(RunDesktopTest, TheWindowOpensWhereItWasLeftAndF11SwitchesFullScreen) {
    const auto run = [this](WindowSeen& seen) {
        // The key is queued in frame 1 and the quit comes in frame 3, which leaves the run time to
        // handle the key before it ends.
        auto engine = MakeEngine(3);
        engine->activeScene()->CreateObject("keys").AddComponent<PressF11>(seen);
        options_.frames = -1;
        // This is an EXPECT because an ASSERT returns without a value, which a lambda returning
        // the engine does not allow.
        EXPECT_EQ(RunDesktop(*engine, options_), 0);
        return engine;
    };
    {
        // This engine never opens a window; it only writes the settings to disk, and is gone
        // before the first run reads them.
        auto engine = MakeEngine(0);
        for (const auto& [key, value] : {std::pair{"windowx", 40}, {"windowy", 30}, {"windowwidth", 400}, {"windowheight", 300}})
            engine->prefs().SetInt(key, value);
        engine->prefs().Save();
    }
    WindowSeen first, second;
    auto engine = run(first);
    EXPECT_EQ(first.position, glm::ivec2(40, 30));
    EXPECT_EQ(first.size, glm::ivec2(400, 300)) << "the saved size, as no --window was asked for";
    EXPECT_FALSE(first.fullscreen);
    EXPECT_EQ(engine->prefs().GetInt("windowfullscreen"), 1);
    EXPECT_EQ(engine->prefs().GetInt("windowwidth"), 400) << "the windowed size is kept while full screen";
    // The first engine is let go before the second opens the same data folder.
    engine.reset();

    engine = run(second);
    EXPECT_TRUE(second.fullscreen);
    EXPECT_EQ(engine->prefs().GetInt("windowfullscreen"), 0) << "F11 again: back in the window";
    EXPECT_EQ(engine->prefs().GetInt("windowx"), 40);
    EXPECT_EQ(engine->prefs().GetInt("windowheight"), 300);
}

}  // namespace
}  // namespace kw::test
