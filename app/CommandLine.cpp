#include "CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "DataFolder.h"
#include "ScriptCommands.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

constexpr int kLevelCount = LevelConstants::kLevelCount;
constexpr int kLargestWindowSide = 16384;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && !text.empty();
}

bool ParseWindow(const std::string& text, glm::ivec2& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    glm::ivec2 size;
    if (!ParseNumber(text.substr(0, x), size.x) || !ParseNumber(text.substr(x + 1), size.y)) return false;
    if (size.x < 1 || size.y < 1 || size.x > kLargestWindowSide || size.y > kLargestWindowSide) return false;
    out = size;
    return true;
}

// An option that takes a value: reads it into the options, or says what is wrong.
using ValueReader = std::function<std::string(Options&, const std::string&)>;

// An option whose value is kept as it is written.
template <class Field>
ValueReader Store(Field Options::*field) {
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return std::string();
    };
}

const std::map<std::string, ValueReader>& ValueOptions() {
    static const std::map<std::string, ValueReader> readers = {
        {"--data-dir", [](Options& o, const std::string& v) {
             std::filesystem::path folder;
             std::string error = CheckDataDir(v, folder);
             if (error.empty()) o.dataDir = folder;
             return error;
         }},
        {"--window", [](Options& o, const std::string& v) {
             o.windowGiven = true;
             return ParseWindow(v, o.window) ? std::string() : fmt::format("--window wants WIDTHxHEIGHT (1 to {} each), not \"{}\"", kLargestWindowSide, v);
         }},
        {"--frames", [](Options& o, const std::string& v) {
             return ParseNumber(v, o.frames) && o.frames >= 0 ? std::string() : fmt::format("--frames wants a count of 0 or more, not \"{}\"", v);
         }},
        {"--screenshot", Store(&Options::screenshot)},
        {"--scene", Store(&Options::scene)},
        {"--level", [](Options& o, const std::string& v) {
             return ParseNumber(v, o.level) && o.level >= 1 && o.level <= kLevelCount
                        ? std::string()
                        : fmt::format("--level wants a level from 1 to {}, not \"{}\"", kLevelCount, v);
         }},
        {"--script", Store(&Options::script)},
        {"--channel", Store(&Options::channel)},
        {"--host", [](Options& o, const std::string& v) {
             if (v == "sim") o.host = HostChoice::Sim;
             else if (v == "none") o.host = HostChoice::None;
             else return fmt::format("--host wants sim or none, not \"{}\"", v);
             return std::string();
         }},
        {"--music-dir", Store(&Options::musicDir)},
        {"--monkey", [](Options& o, const std::string& v) {
             std::uint32_t seed = 0;
             if (!ParseNumber(v, seed)) return fmt::format("--monkey wants a seed from 0 to 4294967295, not \"{}\"", v);
             o.monkey = seed;
             return std::string();
         }},
        {"--steps", [](Options& o, const std::string& v) {
             return ParseNumber(v, o.steps) && o.steps >= 1 ? std::string() : fmt::format("--steps wants a count of 1 or more, not \"{}\"", v);
         }},
        {"--export-journal", Store(&Options::exportJournal)},
    };
    return readers;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--fresh-data") o.freshData = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--headless") o.headless = true;
        else if (auto reader = ValueOptions().find(arg); reader != ValueOptions().end()) {
            if (i + 1 == args.size()) {
                parsed.error = fmt::format("{} wants a value", arg);
                return parsed;
            }
            parsed.error = reader->second(o, args[++i]);
            if (!parsed.error.empty()) return parsed;
        } else {
            parsed.error = fmt::format("unknown argument \"{}\"", arg);
            return parsed;
        }
    }
    const bool stepsGiven = std::find(args.begin(), args.end(), "--steps") != args.end();
    if (!o.scene.empty() && o.level != 0) parsed.error = "--scene and --level both choose where to start: give one";
    else if (o.monkey && (!o.script.empty() || !o.scene.empty() || o.level != 0))
        parsed.error = "--monkey plays from a launch on its own: drop --script, --scene and --level";
    else if (stepsGiven && !o.monkey) parsed.error = "--steps counts the monkey's steps: give --monkey SEED";
    else if (o.headless && !o.screenshot.empty()) parsed.error = "--screenshot needs a window: drop --headless";
    return parsed;
}

std::string UsageText() {
    return R"(Usage: kettlewick [options]

Plays Kettlewick, a 3D workout game, in a window (or headless, from a script).

  --help               this text
  --data-dir DIR       keep saved data in DIR (default: $XDG_DATA_HOME/kettlewick,
                       else ~/.local/share/kettlewick)
  --fresh-data         empty the data folder before the run; only a folder that
                       holds nothing but this game's own files (or nothing)
  --window WxH         window size in pixels (default: as the window was last left,
                       else 1280x720); the window opens where it was last left
  --fullscreen         full screen (F11 switches it while playing)
  --frames N           stop after N frames (default: when the player quits)
  --screenshot FILE    save the last frame as a PNG picture
  --scene NAME         start at scene NAME (health, SplashScreen, MainMenu, GamePlay)
  --level N            start the gym on level N (1 to 10)
  --headless           no window: the fixed 1/60 s clock, no sound
  --script FILE|-      play the script in FILE (- reads standard input) on the fixed
                       clock; in a window, each frame is shown and the player goes
                       on from where it ends (--frames, --screenshot as usual)
  --channel NAME       the host names this distribution channel
  --host sim|none      simulate the phone-side host's videos, or have no host (rewards
                       pay at once); by default a video is a 10-second active break
  --music-dir DIR      look for mp3 files in DIR
  --monkey SEED        a seeded player presses, steers, types and waits at random
                       from a launch, checking after every step that the game is
                       still playable; prints a coverage line (exit 0) or the
                       first fault with a script that replays it (exit 1). Without
                       --data-dir it plays on a fresh folder of its own
  --steps N            the monkey's steps (default 20000)
  --export-journal FILE|-
                       write every set of the workout journal (journal.sqlite3
                       in the data folder) as CSV to FILE, oldest first, and
                       exit; - writes to standard output

Headless without a script, the game runs --frames frames (default 600) and prints
each scene it enters.

Script commands, one a line ("#" at the start of a line, or after a blank, begins
a comment). NAME is an object's name, or a path: "A/B" is B anywhere below A,
"#N" the N-th child of the object before it.
)" + ScriptCommandsHelp() + R"(
The pad's BUTTONs, by SDL's names: a, b, x, y, back, start, leftshoulder,
rightshoulder, lefttrigger, righttrigger, dpup, dpdown, dpleft, dpright.

A NAME that no object of the running scene (or among the objects that survive
scene loads) has ever carried is an error for every command, expect-active
included; an object that has been destroyed still reads as not active.

One game at a time writes in a data folder: a second one started on the same
folder says so on one line and plays on, saving nothing (no preferences, no
journal, no selfies).

Exit status: 0 when every expect held, 1 at the first that did not or at an
error in the script, 2 for bad arguments, 3 when --fresh-data refuses the data
folder (it holds files that are not this game's, or another game is using it).
)";
}

}  // namespace kw
