// The monkey stops on a dead end planted behind a main-menu button, and the
// script it writes shows the same dead end when played on a fresh folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <memory>
#include <sstream>

#include "GameFixture.h"
#include "app/Monkey.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "localization/LabelBinding.h"
#include "engine/Image.h"
#include "engine/RunValue.h"
#include "ui/UiBuilder.h"

namespace kw {
void BuildMainMenuScene(Scene& scene);
}

namespace kw::testing {
namespace {

// A button on top of the main menu whose third press opens a dialog covering
// the screen with no way out. Its presses are counted across scene loads, as
// the process's own state is, so only a replay of the whole way there can
// press it the third time.
constexpr int kPressesToSpring = 12;

void BuildMainMenuWithTrap(Scene& scene, const std::shared_ptr<int>& presses) {
    BuildMainMenuScene(scene);
    GameObject& canvas = MakeCanvas(scene, "trapCanvas", 100);
    // Made after the button, so the dialog lies over it too.
    auto dialog = std::make_shared<GameObject*>();
    MakeButton(canvas, "plantedTrap", Place::At({1, 0}, {-80, 80}, {120, 60}), "?", [dialog, presses] {
        if (++*presses >= kPressesToSpring) (*dialog)->SetActive(true);
    });
    *dialog = &MakePanel(canvas, "trapDialog", Place::Fill(), {0, 0, 0, 255}).gameObject();
    MakeLabel(**dialog, "trapText", Place::Fill(), "...");
    (*dialog)->SetActive(false);
}

struct TrappedGame {
    TrappedGame() {
        ResetRunState();
        engine = std::make_unique<Engine>(EngineConfig{.dataDir = folder.path()});
        RegisterGameScenes(*engine);
        engine->RegisterScene("MainMenu", WithFixedLabels([presses = presses](Scene& scene) { BuildMainMenuWithTrap(scene, presses); }));
    }
    const TempFolder folder = FreshTestFolder();  // made first, removed after the engine
    std::shared_ptr<int> presses = std::make_shared<int>(0);
    std::unique_ptr<Engine> engine;
};

std::string Broken(const nlohmann::json& report) { return report.value("broken", std::string()); }

TEST(Monkey, StopsAtAPlantedDeadEndWithAReplayThatShowsItAgain) {
    std::string script;
    int pressed = 0;
    {
        TrappedGame game;
        std::ostringstream out;
        ASSERT_EQ(RunMonkey(*game.engine, {.seed = 7, .steps = 3000, .replayOptions = "", .checkLayout = false}, out), 1) << out.str();
        std::istringstream lines(out.str());
        std::string first;
        std::getline(lines, first);
        const auto report = nlohmann::json::parse(first);
        EXPECT_EQ(report["state"]["scene"], "MainMenu");
        EXPECT_EQ(Broken(report).rfind("stuck: nothing to press", 0), 0u) << first;
        pressed = *game.presses;
        ASSERT_GE(pressed, kPressesToSpring) << out.str();
        const std::filesystem::path replay = report.value("replay", std::string());
        EXPECT_EQ(replay.parent_path(), game.folder.path().parent_path()) << "written beside the data folder";
        std::ifstream file(replay);
        ASSERT_TRUE(file) << first;
        script.assign(std::istreambuf_iterator<char>(file), {});
        std::filesystem::remove(replay);
    }
    EXPECT_NE(script.find("click plantedTrap"), std::string::npos) << script;

    TrappedGame replay;
    std::istringstream in(script);
    const ParsedScript parsed = ParseScript(in);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    std::ostringstream out;
    const int status = ScriptRunner(*replay.engine, out).Run(parsed.lines);
    const std::string last = out.str().substr(out.str().rfind('\n', out.str().size() - 2) + 1);
    ASSERT_EQ(status, 1) << last;
    EXPECT_EQ(Broken(nlohmann::json::parse(last)).rfind("stuck: nothing to press", 0), 0u) << last;
    EXPECT_EQ(*replay.presses, pressed);
}

}  // namespace
}  // namespace kw::testing
