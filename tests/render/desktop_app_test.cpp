#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include "desktop/DesktopApp.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ImageCodec.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderDevice.h"

namespace kw::test {
namespace {

// Asks the game to quit in the Update of frame `frame`.
class QuitOnFrame : public Component {
public:
    explicit QuitOnFrame(long frame) : frame_(frame) {}
    void Update() override {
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
    if (quitFrame > 0) eye.AddComponent<QuitOnFrame>(quitFrame);
}

TEST(RunDesktop, RunsItsFramesOrUntilQuitThenWritesTheLastFrameAndHandsBackTheDevices) {
    struct Case {
        const char* name;
        long frames;
        long quitFrame;  // 0: never
        long expectFrames;
    };
    const Case cases[] = {{"frame count", 3, 0, 3}, {"game quits", -1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = std::filesystem::temp_directory_path() / ("kw-desktop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            EngineConfig config;
            config.dataDir = dir / "data";
            config.headless = false;
            Engine engine(config);
            const long quitFrame = c.quitFrame;
            engine.RegisterScene("box", [quitFrame](Scene& s) { BuildLitBox(s, quitFrame); });
            engine.LoadSceneNow("box");
            engine.prefs().SetInt("runs", 1);

            DesktopOptions options;
            options.window = {320, 240};
            options.frames = c.frames;
            options.screenshot = (dir / "last.png").string();
            options.vsync = false;
            ASSERT_EQ(RunDesktop(engine, options), 0);
            EXPECT_EQ(engine.time().frameCount, c.expectFrames);
            EXPECT_NE(dynamic_cast<HeadlessRenderDevice*>(&engine.renderDevice()), nullptr);
            EXPECT_TRUE(std::filesystem::exists(engine.prefs().file())) << "preferences saved";
        }
        std::ifstream file(dir / "last.png", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<Picture> shot = DecodePicture(bytes);
        ASSERT_TRUE(shot) << "a PNG of the last frame";
        EXPECT_EQ(shot->width, 320);
        EXPECT_EQ(shot->height, 240);
        // The box fills the middle of the view, in its own colour.
        const std::uint8_t* middle = shot->row(120) + 160 * 3;
        EXPECT_GT(middle[0], 2 * middle[1]);
        const std::uint8_t* corner = shot->row(235) + 5 * 3;
        EXPECT_GT(corner[2], corner[0]) << "sky";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace kw::test
