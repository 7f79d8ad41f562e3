// The monkey asked to hold the screens it reaches to the layout check stops at
// a button planted half over the main menu's play button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "GameFixture.h"
#include "app/Monkey.h"
#include "localization/LabelBinding.h"
#include "engine/RunValue.h"
#include "ui/UiBuilder.h"

namespace kw {
// Plants a small button on the main menu and expects the monkey to stop with result 1 and a report
// that names both the scene and the button. The wrapper builds the usual menu first and adds a
// canvas on top; it is registered as MainMenu after the game's own scenes, so that it takes their
// menu's place.
void BuildMainMenuScene(Scene& scene);
}

namespace kw::testing {
namespace {

void BuildMainMenuWithOverlap(Scene& scene) {
    BuildMainMenuScene(scene);
    GameObject& canvas = MakeCanvas(scene, "overlapCanvas", 100);
    MakeButton(canvas, "plantedOverlap", Place::Centered({0, 120}, {40, 40}), "!", [] {});
}

TEST(MonkeyLayout, StopsAtAControlLaidOverAnotherWhenAskedTo) {
    const TempFolder folder = FreshTestFolder();
    ResetRunState();
    std::ostringstream out;
    {
        Engine engine(EngineConfig{.dataDir = folder.path()});
        RegisterGameScenes(engine);
        engine.RegisterScene("MainMenu", WithFixedLabels(BuildMainMenuWithOverlap));
        ASSERT_EQ(RunMonkey(engine, {.seed = 7, .steps = 300, .replayOptions = "", .checkLayout = true}, out), 1);
    }
    // Only the first line of the output is parsed as JSON; if there is no newline, substr takes
    // the whole text.
    const auto report = nlohmann::json::parse(out.str().substr(0, out.str().find('\n')));
    const std::string broken = report.value("broken", std::string());
    EXPECT_EQ(broken.rfind("layout of \"MainMenu\"", 0), 0u) << broken;
    EXPECT_NE(broken.find("plantedOverlap"), std::string::npos) << broken;
    std::error_code ec;
    std::filesystem::remove(report.value("replay", std::string()), ec);
    ResetRunState();
}

}  // namespace
}  // namespace kw::testing
