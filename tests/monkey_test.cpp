// The monkey stops on a dead end planted behind a main-menu button, and the
// script it prints shows the same dead end when played from a fresh start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <sstream>

#include "GameFixture.h"
#include "app/Monkey.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "localization/LabelBinding.h"
#include "platform/Image.h"
#include "ui/UiBuilder.h"

namespace kw {
void BuildMainMenuScene(Scene& scene);
}

namespace kw::testing {
namespace {

// A button on top of the main menu that opens a dialog covering the screen with no way out.
void BuildMainMenuWithTrap(Scene& scene) {
    BuildMainMenuScene(scene);
    GameObject& canvas = MakeCanvas(scene, "trapCanvas", 100);
    // Made after the button, so the dialog lies over it too.
    auto dialog = std::make_shared<GameObject*>();
    MakeButton(canvas, "plantedTrap", Place::At({1, 0}, {-80, 80}, {120, 60}), "?", [dialog] { (*dialog)->SetActive(true); });
    *dialog = &MakePanel(canvas, "trapDialog", Place::Fill(), {0, 0, 0, 255}).gameObject();
    MakeLabel(**dialog, "trapText", Place::Fill(), "...");
    (*dialog)->SetActive(false);
}

struct TrappedGame {
    TrappedGame() : folder(FreshTestFolder()) {
        engine = std::make_unique<Engine>(EngineConfig{.dataDir = folder});
        RegisterGameScenes(*engine);
        engine->RegisterScene("MainMenu", WithFixedLabels(BuildMainMenuWithTrap));
    }
    ~TrappedGame() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
};

TEST(Monkey, StopsAtAPlantedDeadEndWithAScriptThatShowsItAgain) {
    std::string script;
    {
        TrappedGame game;
        std::ostringstream out;
        ASSERT_EQ(RunMonkey(*game.engine, {.seed = 7, .steps = 3000}, out), 1) << out.str();
        std::istringstream lines(out.str());
        std::string first, note;
        std::getline(lines, first);
        std::getline(lines, note);
        const auto report = nlohmann::json::parse(first);
        EXPECT_EQ(report["state"]["scene"], "MainMenu");
        EXPECT_EQ(report["broken"].get<std::string>().rfind("stuck: nothing to press", 0), 0u) << first;
        script.assign(std::istreambuf_iterator<char>(lines), {});
    }
    EXPECT_NE(script.find("click plantedTrap"), std::string::npos) << script;

    TrappedGame replay;
    std::istringstream in(script);
    const ParsedScript parsed = ParseScript(in);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    std::ostringstream out;
    ASSERT_EQ(ScriptRunner(*replay.engine, out).Run(parsed.lines), 1) << out.str();
    const std::string last = out.str().substr(out.str().rfind('\n', out.str().size() - 2) + 1);
    EXPECT_EQ(nlohmann::json::parse(last)["broken"].get<std::string>().rfind("stuck: nothing to press", 0), 0u) << last;
}

}  // namespace
}  // namespace kw::testing
