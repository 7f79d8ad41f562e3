// kettlewick: the game in a window, or headless (from a script, or for a
// number of frames). See --help.
#include <fmt/format.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "CommandLine.h"
#include "CountReps.h"
#include "MotionRecording.h"
#include "DataFolder.h"
#include "JournalExport.h"
#include "JsonLine.h"
#include "Monkey.h"
#include "SceneQueries.h"
#include "Script.h"
#include "ScriptFile.h"
#include "ScriptRunner.h"
#include "desktop/DesktopApp.h"
#include "host/ActiveBreakHost.h"
#include "host/BridgeSettings.h"
#include "host/SimulatedHost.h"
#include "media/ClipRecipes.h"
#include "media/MediaSettings.h"
#include "media/MusicRecipes.h"
#include "engine/AddressSanitizer.h"
#include "engine/FakeHost.h"
#include "engine/HeadlessDriver.h"
#include "engine/RunValue.h"
#include "engine/Utf8.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"
#include "state/LanguageChoice.h"
#include "state/SavedValueRules.h"

namespace kw {
namespace {

constexpr int kBadArguments = 2;
constexpr int kDataFolderRefused = 3;
constexpr long kHeadlessFrames = 600;

int BadArguments(const std::string& error) {
    std::fprintf(stderr, "kettlewick: %s (see --help)\n", error.c_str());
    return kBadArguments;
}

// Where the run begins: --scene, --level (the gym on that level), or as a player starts.
void LoadStartingScene(Engine& engine, const Options& options) {
    if (options.level > 0) {
        GameConstants::levelNo = options.level;
        StartAtScene(engine, "GamePlay");
    } else if (!options.scene.empty()) {
        StartAtScene(engine, options.scene);
    } else {
        engine.LoadSceneNow(FirstSceneName());
    }
}

// The script's lines; nothing (and the status to end with) when it cannot be read or parsed.
std::optional<std::vector<ScriptLine>> ReadScript(const Options& options, int& status) {
    const ScriptFile file = ReadScriptFile(options.script);
    if (!file.error.empty()) {
        status = BadArguments(file.error);
        return std::nullopt;
    }
    std::istringstream in(file.text);
    ParsedScript script = ParseScript(in);
    if (!script.error.empty()) {
        std::cout << JsonLine({{"line", script.errorLine}, {"ok", false}, {"error", script.error}}) << std::endl;
        status = 1;
        return std::nullopt;
    }
    return std::move(script.lines);
}

// Plays the script on the fixed clock; in a window, `saveFrame` carries out its screenshots.
int PlayScript(Engine& engine, const Options& options, const std::vector<ScriptLine>& lines, const SaveFrame& saveFrame) {
    if (options.level > 0 || !options.scene.empty()) {
        LoadStartingScene(engine, options);
        HeadlessDriver(engine).Frames(1);
    }
    return ScriptRunner(engine, std::cout, saveFrame).Run(lines);
}

// Headless without a script: the scene flow on the fixed clock, each scene named as it starts.
int RunHeadless(Engine& engine, const Options& options) {
    LoadStartingScene(engine, options);
    const long frames = options.frames >= 0 ? options.frames : kHeadlessFrames;
    std::string shown;
    HeadlessDriver driver(engine);
    for (long i = 0; i <= frames && !engine.app().quitRequested(); ++i) {
        if (engine.activeSceneName() != shown) {
            shown = engine.activeSceneName();
            std::cout << JsonLine({{"frame", engine.time().frameCount}, {"time", engine.time().unscaledTime},
                                   {"scene", shown}})
                      << std::endl;
        }
        if (i < frames) driver.Frames(1);
    }
    engine.prefs().Save();
    return 0;
}

// A folder of its own for a monkey run given none: a fresh player's, removed afterwards.
struct MonkeyFolder {
    std::filesystem::path path;
    MonkeyFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kettlewick-monkey-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~MonkeyFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// The options of this run that a replay of a monkey's stop must be given again.
std::string ReplayOptions(const Options& options) {
    std::string words;
    if (options.host == HostChoice::Sim) words = "--host sim";
    if (options.host == HostChoice::None) words = "--host none";
    if (options.musicDir) words += fmt::format("{}--music-dir '{}'", words.empty() ? "" : " ", options.musicDir->string());
    return words;
}

int RunWindowed(Engine& engine, const Options& options, const Prelude& prelude = {}) {
    DesktopOptions desktop;
    desktop.window = options.window;
    desktop.windowAskedFor = options.windowGiven;
    desktop.fullscreen = options.fullscreen;
    desktop.frames = options.frames;
    desktop.screenshot = options.screenshot;
    desktop.sounds = GameClipRecipes();
    desktop.music = GameMusicRecipes();
    desktop.processEndsAfter = true;
    return RunDesktop(engine, desktop, prelude);
}

int Main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return BadArguments(parsed.error);
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.countReps) return CountReps(*options.countReps, *options.exercise, std::cout, std::cerr);
    // The run starts from the values a new process has, then takes the command line's.
    ResetRunState();
    EngineConfig config;
    config.preferenceRules = SavedValueRule;
    std::optional<MonkeyFolder> monkeyFolder;
    if (options.monkey && !options.dataDir) {
        monkeyFolder.emplace();
        if (monkeyFolder->path.empty()) return BadArguments("cannot make a data folder for the monkey");
        config.dataDir = monkeyFolder->path;
    }
    if (options.dataDir) config.dataDir = *options.dataDir;
    if (options.exportJournal) return ExportJournal(config.dataDir, *options.exportJournal);
    if (options.freshData) {
        std::string error;
        config.dataFolderLock = EmptyDataFolder(config.dataDir, error);
        if (!config.dataFolderLock) {
            std::fprintf(stderr, "kettlewick: %s\n", error.c_str());
            return kDataFolderRefused;
        }
    }
    config.headless = options.headless;
    // A script or the monkey presses the store links hundreds of times.
    config.opensWebAddresses = !options.headless && options.script.empty() && !options.monkey;
    config.screenSize = options.window;
    if (options.channel) BridgeSettings::UseChannel(*options.channel);
    if (options.musicDir) MediaSettings::Current().musicRoot = *options.musicDir;

    // Made before the engine so that it outlives the engine's last scene.
    std::unique_ptr<FakeHost> host;
    std::ofstream motionRecording;
    Engine engine(config);
    if (options.recordMotion) {
        std::string error;
        if (!RecordMotionTo(*options.recordMotion, motionRecording, engine.input().motion(), error)) return BadArguments(error);
    }
    if (options.lang) LanguageChoice::Choose(engine.prefs(), *options.lang);
    if (const std::string& why = engine.app().notSavingReason(); !why.empty())
        std::fprintf(stderr, "kettlewick: %s\n", why.c_str());
    const std::string& channel = BridgeSettings::Current().sChannel;
    if (options.host == HostChoice::Sim) host = std::make_unique<SimulatedHost>(engine, channel);
    if (options.host == HostChoice::Default) host = std::make_unique<ActiveBreakHost>(engine, channel);
    if (host) engine.setHost(host.get());
    engine.log().setEcho(true);
    engine.log().Write(fmt::format("assets from {}", config.assetsDir.string()));
    RegisterGameScenes(engine);
    const std::string start = options.level > 0 ? "GamePlay" : options.scene;
    if (!start.empty() && !engine.HasScene(start)) return BadArguments(fmt::format("no scene {}", QuotedText(start)));
    if (!options.script.empty()) {
        int status = 0;
        const auto lines = ReadScript(options, status);
        if (!lines) return status;
        if (options.headless) return PlayScript(engine, options, *lines, {});
        // In a window, the player goes on from where the script left the game.
        return RunWindowed(engine, options, [&](const SaveFrame& save) { return PlayScript(engine, options, *lines, save); });
    }
    if (options.monkey) {
        const MonkeyRun run{*options.monkey, options.steps, ReplayOptions(options), options.checkLayout};
        if (options.headless) return RunMonkey(engine, run, std::cout);
        return RunWindowed(engine, options, [&](const SaveFrame&) { return RunMonkey(engine, run, std::cout); });
    }
    if (options.headless) return RunHeadless(engine, options);
    LoadStartingScene(engine, options);
    return RunWindowed(engine, options);
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    // Big buffers (a selfie's read-back, pictures, decoded tracks) come and go
    // with each scene. Left to itself the allocator raises its threshold after
    // the first is freed and serves the next ones from the heap, which then
    // keeps their pages for good: a fixed threshold hands each back when freed.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    const int status = kw::Main(argc, argv);
#if KW_ADDRESS_SANITIZER
    return status;  // the leak check runs at exit
#else
    // Whatever the game keeps is saved and closed by now. Exit would still run
    // every library's own teardown, the GL driver's alone for milliseconds.
    std::cout.flush();
    std::fflush(nullptr);
    _exit(status);
#endif
}
