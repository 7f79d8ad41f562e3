// Every screen a player can reach, in both languages, on three screen shapes
// and at the player's larger text sizes, checked for controls hidden under other widgets, texts that spill out
// of their rectangles in the real font, texts and controls that run together,
// texts that fill their buttons, and controls too small for a finger.
// Each row reaches its screen with a few lines of scripted play; a new screen
// adds a row.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "desktop/FontLocator.h"
#include "desktop/GlyphAtlas.h"
#include "desktop/LayoutCheck.h"
#include "engine/Camera.h"
#include "engine/ImageCodec.h"
#include "engine/RunValue.h"

namespace kw::testing {
namespace {

// Plays a script to reach each screen, runs the layout check there and reports each fault as a
// test failure. Screens() joins a fixed table with rows generated for ten levels, and each row
// becomes one parameterized test. That test replays its row for both languages and the five
// combinations from Runs(), ten plays in all, each with its own data folder and engine. Run state
// is reset before each engine is made, because it lives outside the engine and would carry over
// from the play before.
struct Screen {
    // Scene and state only label the row, in messages and in the test's name; it is the steps that
    // load a scene. Together they must stay unique, since googletest refuses two parameters with
    // the same name.
    std::string scene;
    std::string state;
    std::string steps;  // scripted play from a fresh data folder
    int selfies = 0;    // pictures in the screenshots folder before the run
};

// These fragments are joined to their neighbours as adjacent string literals, so each must end in
// a newline or the next command would run on into its last line.
#define MENU "pref-int PlayerInfo 1\npref-int initialvalue 1\nscene MainMenu\n"
#define LEVELS MENU "click PlayButton_OnClick\nframes 1\nclick levelPanel/closeBtn\nframes 1\n"
// Begins with the whole menu launch, so a row that needs a certain amount of cash puts its pref
// line in front of SHOP, ahead of the scene load.
#define SHOP MENU "click ShopButton\nframes 1\n"
#define MEMBER "pref-int PlayerInfo 1\n"
#define AT_STATION MEMBER "level 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nwalk-to LevelsObject[0]/squatStation 20\n"
// Leaves out MEMBER on purpose: the story rows start without the PlayerInfo preference that the
// objective and station rows set first.
#define STORY "level 1\nscene GamePlay\nwalk-to tableCollider 20\n"
#define STORY_READ STORY "repeat 4\nwait 25\nclick Story_Img_NextButton\nend\n"

// The expect lines prove that the play arrived where the row says; without them a script that went
// astray could have the wrong screen checked and pass. In the completed-result rows, 89 pairs of
// taps with two waits of 0.3333 s take about 59.3 s, less than the 62 s the failed-result row
// spends waiting.
const Screen kFixedScreens[] = {
    {"health", "notice", "launch\nframes 2"},
    {"SplashScreen", "splash", "launch\nwait 3.1\nexpect-state scene SplashScreen"},
    {"MainMenu", "main view", MENU "frames 2"},
    {"MainMenu", "settings", MENU "click Setting_Button_Onclick\nframes 1"},
    {"MainMenu", "exit dialog", MENU "click Exit_Button\nframes 1"},
    {"MainMenu", "empty gallery", MENU "click GalleryButton\nframes 3"},
    {"MainMenu", "gallery of 14 selfies", MENU "click GalleryButton\nwait-writes\nwait 1", 14},
    {"MainMenu", "gallery, second page", MENU "click GalleryButton\nwait-writes\nwait 1\nclick galleryNextPage\nwait-writes\nwait 1", 14},
    {"MainMenu", "gallery delete confirmation", MENU "click GalleryButton\nwait-writes\nwait 1\nclick thumbnail[0]/DeleteButton\nframes 1", 3},
    {"MainMenu", "shop", SHOP "frames 1"},
    {"MainMenu", "shop, a locked character", SHOP "click PressedPlayerButton(2)\nframes 1"},
    {"MainMenu", "shop, buy dialog", "pref-int cash 100000\n" SHOP "click PressedPlayerButton(1)\nclick buy_Button\nframes 1"},
    {"MainMenu", "shop, not enough cash", "pref-int cash 0\n" SHOP "click PressedPlayerButton(4)\nclick buy_Button\nframes 1"},
    {"MainMenu", "progress, no sets yet", MENU "click ProgressButton_OnClick\nwait-writes\nframes 2\nexpect-active progressEmpty true"},
    {"MainMenu", "progress, a full journal", "journal-sample 21\n" MENU "click ProgressButton_OnClick\nwait-writes\nframes 2\nexpect-active progressHistory true"},
    {"MainMenu", "level selection, unlock offer", MENU "click PlayButton_OnClick\nframes 1\nexpect-active levelPanel true"},
    {"MainMenu", "level selection", LEVELS "frames 1"},
    {"MainMenu", "level selection, second page", LEVELS "click nextLevel_Button\nwait 1"},
    {"MainMenu", "level selection, lock dialog", LEVELS "click levelButton[3]\nframes 1\nexpect-active lockDialog true"},
    {"MainMenu", "level selection, how to play", LEVELS "click ChangerButton_OnClick\nframes 1"},
    {"MainMenu", "level selection, cheat day", LEVELS "click CheatDayButton\nwait 1.5\nexpect-active cheatButtonText true"},
    {"MainMenu", "level selection, loading", LEVELS "click levelButton[0]\nclick StartButton_OnClick\nframes 1"},
    {"GamePlay", "new member walking", "level 1\nscene GamePlay\nframes 2"},
    {"GamePlay", "story, page 1", STORY "wait 25\nexpect-active story_Dailoug true"},
    {"GamePlay", "story, page 2", STORY "wait 25\nclick Story_Img_NextButton\nwait 25"},
    {"GamePlay", "story, page 3", STORY "repeat 2\nwait 25\nclick Story_Img_NextButton\nend\nwait 25"},
    {"GamePlay", "story, page 4", STORY "repeat 3\nwait 25\nclick Story_Img_NextButton\nend\nwait 25"},
    {"GamePlay", "join the gym", STORY_READ "expect-active Playbt true"},
    {"GamePlay", "intake form", STORY_READ "click Playbt\nframes 1"},
    {"GamePlay", "intake form, longest entries", STORY_READ "click Playbt\ntype userInputPannel/#0 WWWWWWWWWWMMMMMMMMMMWWWWWWWWWWMMMMMMMMMM\ntype userInputPannel/#1 88888888\ntype userInputPannel/#2 WWWWWWWW\ntype userInputPannel/#3 宽宽宽宽宽宽宽宽\nframes 1"},
    {"GamePlay", "intake form, error line", STORY_READ "click Playbt\ntype userInputPannel/#0 R2D2\nclick UserInputPannelOkButton\nframes 1\nexpect-active userInputPannel/#4 true"},
    {"GamePlay", "objective", MEMBER "level 2\nscene GamePlay\nframes 2"},
    {"GamePlay", "walking", MEMBER "level 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nframes 2"},
    {"GamePlay", "pause", MEMBER "level 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick PauseButton_OnClick\nframes 1"},
    {"GamePlay", "music panel", MEMBER "level 2\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick musicButton\nwait 1.2"},
    {"GamePlay", "selfie preview", MEMBER "level 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick selfieButton\nwait 3.5\nexpect-active selfieImage true"},
    {"GamePlay", "exercise panel", AT_STATION "expect-active StartExerciseDailoug true\nframes 2"},
    {"GamePlay", "exercise panel, encouragement under the short objective", AT_STATION "click ShowSmallObjective\nrepeat 42\nclick IncrementTextButtonRight\nwait 0.3333\nclick IncrementTextButtonLeft\nwait 0.3333\nend\nexpect-active exerciseObjective true"},
    {"GamePlay", "exercise panel, a repetition just counted", AT_STATION "taps-until CounterIncrementText 60 12\nframes 9"},
    {"GamePlay", "exercise panel under the music panel", MEMBER "level 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick musicButton\nwait 1.2\nwalk-to LevelsObject[0]/squatStation 20\nexpect-active musicPlayer true\nframes 2"},
    {"GamePlay", "exercise panel, one side waiting", AT_STATION "click IncrementTextButtonRight\nframes 2\nexpect-active IncrementTextButtonRight/waitingTap true"},
    {"GamePlay", "jogging", MEMBER "level 2\nscene GamePlay\nclick OkObjectiveButton_OnClick\nwalk-to-destination 30\nwait 1.2"},
    {"GamePlay", "jogging, short objective shown", MEMBER "level 2\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick musicButton\nclick ShowSmallObjective\nwait 1.2\nexpect-active exericesFilBar true"},
    {"GamePlay", "swimming", MEMBER "level 3\nscene GamePlay\nclick OkObjectiveButton_OnClick\nwalk-to-destination 30\nwait 1.2"},
    {"GamePlay", "result, failed", AT_STATION "wait 62\nexpect-active gameOver_Dialog true"},
    {"GamePlay", "result, complete with rate-us", AT_STATION "repeat 89\nclick IncrementTextButtonRight\nwait 0.3333\nclick IncrementTextButtonLeft\nwait 0.3333\nend\nwait 2\nexpect-active rateUs_Dialog true"},
    {"GamePlay", "result, complete", "pref-int rateus 3\n" AT_STATION "repeat 89\nclick IncrementTextButtonRight\nwait 0.3333\nclick IncrementTextButtonLeft\nwait 0.3333\nend\nwait 2\nexpect-active gameOver_Dialog true"},
};

// Each level's texts and station: its objective, the short objective slid in
// while walking, and the station's panel (the progress bar, on the jogging and
// swimming levels).
std::vector<Screen> Screens() {
    std::vector<Screen> screens(std::begin(kFixedScreens), std::end(kFixedScreens));
    for (int level = 1; level <= 10; ++level) {
        // MEMBER becomes part of the format string itself, so a brace added to that macro would be
        // read as a placeholder.
        const std::string start = fmt::format(MEMBER "level {}\nscene GamePlay\n", level);
        // The objective has to be dismissed before the walking rows go on; the objective row is
        // built from start alone, so that it stays open.
        const std::string walking = start + "click OkObjectiveButton_OnClick\n";
        screens.push_back({"GamePlay", fmt::format("level {}, objective", level), start + "frames 2"});
        screens.push_back({"GamePlay", fmt::format("level {}, short objective", level),
                           walking + "click ShowSmallObjective\nwait 1"});
        screens.push_back({"GamePlay", fmt::format("level {}, at the station", level),
                           walking + "walk-to-destination 40\nwait 1.2"});
    }
    return screens;
}

#undef MENU
#undef LEVELS
#undef SHOP
#undef MEMBER
#undef AT_STATION
#undef STORY
#undef STORY_READ

struct Language {
    // Written to the lang preference at the head of every script, so the language holds for rows
    // that jump straight to a scene without the launch.
    const char* lang;
    const char* channel;  // the launch sets the language from it
};
constexpr Language kLanguages[] = {{"en", "overseas"}, {"zh", "hw"}};
// The first entry also serves the larger text sizes. Widths must differ, because the data folder's
// name holds the width but not the height: 1280x720 and 1280x800 would share one folder.
constexpr glm::ivec2 kResolutions[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// The player's text sizes (per cent): the plain size on every screen shape, the
// larger ones on the first, which keeps the table's run time down.
struct Run {
    int textSize;
    glm::ivec2 resolution;
};
// Gives five runs: 100 per cent at each of the three resolutions, then 125 and 150 per cent at
// 1280x720.
std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (const glm::ivec2 resolution : kResolutions) runs.push_back({100, resolution});
    for (const int textSize : {125, 150}) runs.push_back({textSize, kResolutions[0]});
    return runs;
}

// Opened on first use and then shared by every row in the process, since the atlas does not depend
// on the engine. If no font is found, the stored pointer stays null and each call throws, so the
// tests fail instead of passing unchecked.
GlyphAtlas& Font() {
    static std::unique_ptr<GlyphAtlas> atlas = [] {
        const auto face = FindChineseFont("中文");
        std::string error;
        return face ? GlyphAtlas::Open(*face, error) : nullptr;
    }();
    if (!atlas) throw std::runtime_error("no font that covers Chinese");
    return *atlas;
}

// Small numbered pictures, as the selfie camera names them.
void TakeSelfies(const std::filesystem::path& dataDir, int count) {
    const std::filesystem::path folder = dataDir / "screenshots";
    // Runs for a count of 0 too, so the empty-gallery row has a screenshots folder with nothing in
    // it.
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        Picture picture{.width = 64, .height = 36, .channels = 3, .pixels = {}};
        // Each picture gets its own flat grey: the first is 40, the fourteenth 170. The value fits
        // a byte up to the 22nd picture (250); after that it would wrap round. The 36 must match
        // the height above.
        picture.pixels.assign(picture.rowBytes() * 36, static_cast<std::uint8_t>(40 + 10 * i));
        const auto bytes = EncodePng(picture);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any engine reads the folder. Binary mode keeps the PNG bytes from
        // being altered as line ends.
        std::ofstream(folder / fmt::format("screen_1920x1080_{}.png", i), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
}

// In the gym the runner's chest and head stay in view, whatever panel is open
// beside them (under a dialog's dimming they are out of play anyway).
std::vector<SightPoint> RunnerInSight(Engine& engine) {
    const Camera* camera = Camera::main(engine);
    const GameObject* runner = engine.activeScene() ? engine.activeScene()->FindWithTag("Player") : nullptr;
    // Without a camera or an active object tagged Player there is nothing to keep in view, and an
    // empty list leaves the check with the widgets alone.
    if (!camera || !runner || !runner->activeInHierarchy()) return {};
    std::vector<SightPoint> points;
    // The heights are added to the runner's position in world units, so the points follow the
    // runner wherever the script has walked it.
    for (const auto& [name, height] : {std::pair{"the runner's chest", 1.2f}, std::pair{"the runner's head", 1.7f}}) {
        const glm::vec3 seen = camera->WorldToScreenPoint(runner->transform().position() + glm::vec3(0, height, 0));
        // A point that is not in front of the camera has no meaningful place on the screen, so it
        // is dropped instead of being tested against the panels.
        if (seen.z > 0) points.push_back({name, {seen.x, seen.y}});
    }
    return points;
}

// The leading colons matter: inside kw::testing a plain testing would name this namespace, not
// googletest's.
class EveryScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(EveryScreen, ShowsEveryControlWholeAndBigEnoughAndEveryTextInsideItsRectangle) {
    const Screen& screen = GetParam();
    const TempFolder folder = FreshTestFolder();
    for (const Language& language : kLanguages)
        for (const auto& [textSize, resolution] : Runs()) {
            const std::string where = fmt::format("{} / {} / {} / {}x{} / text {}%", screen.scene, screen.state,
                                                  language.lang, resolution.x, resolution.y, textSize);
            const std::filesystem::path dataDir =
                folder / fmt::format("{}-{}-{}", language.lang, resolution.x, textSize);
            std::filesystem::create_directories(dataDir);
            TakeSelfies(dataDir, screen.selfies);

            ResetRunState();
            // Has to come before the engine and its scenes are made, so that they start out under
            // this channel.
            BridgeSettings::UseChannel(language.channel);
            Engine engine(EngineConfig{.dataDir = dataDir, .headless = true, .screenSize = resolution});
            RegisterGameScenes(engine);
            // As the launch leaves it for the scenes a row jumps to.
            std::istringstream steps(
                fmt::format("pref-str lang {}\npref-int textsize {}\n{}", language.lang, textSize, screen.steps));
            // The two preference lines come first in the composed script, so an error line counts
            // them too: a row's own first step is the third line.
            const ParsedScript script = ParseScript(steps);
            // A script that does not parse ends the whole test, as the same steps would fail in
            // every run. A script that fails while playing skips just its own combination, and the
            // others still go ahead.
            ASSERT_TRUE(script.error.empty()) << where << ": line " << script.errorLine << ": " << script.error;
            std::ostringstream played;
            if (ScriptRunner(engine, played).Run(script.lines) != 0) {
                ADD_FAILURE() << where << ": the screen cannot be reached:\n" << played.str();
                continue;
            }
            // Shows that the preference really reached the engine, 125 becoming 1.25; otherwise
            // the larger runs would quietly repeat the plain one.
            EXPECT_FLOAT_EQ(engine.textScale(), static_cast<float>(textSize) / 100.0f) << where;
            // The sight points are worked out after the play has ended, so they match the camera
            // and runner as the checked screen shows them.
            for (const LayoutFault& fault : CheckLayout(engine, Font(), RunnerInSight(engine)))
                ADD_FAILURE() << where << ": " << Describe(fault);
        }
    // Leaves nothing of the last play behind for the tests that follow in the same process.
    ResetRunState();
}

// Test names may hold only letters, digits and underscores, so "story, page 1" in GamePlay becomes
// GamePlay_story__page_1. States that differ only in punctuation would therefore clash.
std::string TestName(const ::testing::TestParamInfo<Screen>& info) {
    std::string name = info.param.scene + "_" + info.param.state;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripted, EveryScreen, ::testing::ValuesIn(Screens()), TestName);

}  // namespace
}  // namespace kw::testing
