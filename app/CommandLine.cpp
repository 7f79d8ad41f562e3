/*
 * Turns the program's arguments into Options, or into the first complaint about them, and builds
 * the --help text. ParseCommandLine walks the arguments once: a flag goes to SetFlag, and any
 * other option is looked up in the ValueOptions table, whose reader parses the value that follows
 * and stores it. A reader answers with an empty string on success and a message on failure, which
 * ends the walk. Rules between options are checked after the walk, so options may come in any
 * order. Options can be partly filled when `error` is set, so `error` has to be looked at first.
 */
#include "CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "CountReps.h"
#include "DataFolder.h"
#include "Script.h"
#include "ScriptCommands.h"
#include "ValueRules.h"
#include "engine/Utf8.h"

namespace kw {

namespace {

constexpr int kLargestWindowSide = 16384;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars skips no blanks and takes no '+', and `stop` has to reach the end, so " 12",
    // "+12" and "12px" all fail. A number too large for T is an error and does not wrap. On
    // failure `out` may still have changed: "12px" leaves 12 in it.
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && !text.empty();
}

bool ParseWindow(const std::string& text, glm::ivec2& out) {
    // "1280x720" splits at index 4 into "1280" and "720". In "1280x720x2" the second part is
    // "720x2", which ParseNumber refuses. `out` is assigned only when both sides are sound, so a
    // refused size leaves it as it was.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    glm::ivec2 size;
    if (!ParseNumber(text.substr(0, x), size.x) || !ParseNumber(text.substr(x + 1), size.y)) return false;
    // Both ends are included: "1x16384" passes, "0x720" and "16385x720" do not.
    if (size.x < 1 || size.y < 1 || size.x > kLargestWindowSide || size.y > kLargestWindowSide) return false;
    out = size;
    return true;
}

// An option that takes a value: reads it into the options, or says what is wrong.
using ValueReader = std::function<std::string(Options&, const std::string&)>;

// An option whose value names a file, a folder or a channel, kept as it is written.
template <class Field>
ValueReader StoreName(const char* option, Field Options::*field) {
    // The lambda keeps the pointer `option`, not a copy of its text, and lives on in a static
    // table, so callers have to pass a string literal. The assignment works for each kind of field
    // used with it: a string, an optional string and an optional path.
    return [option, field](Options& o, const std::string& v) {
        if (const std::string fault = NameFault(v); !fault.empty()) return fmt::format("{} {} {}", option, QuotedText(v), fault);
        o.*field = v;
        return std::string();
    };
}

// An option whose value is kept as it is written.
template <class Field>
ValueReader Store(Field Options::*field) {
    // Unlike StoreName this checks nothing, so an unknown --scene name is not noticed here.
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        return std::string();
    };
}

const std::map<std::string, ValueReader>& ValueOptions() {
    // Built on the first call and shared afterwards. ParseCommandLine compares a find() from one
    // call with an end() from another, which is valid only because both calls return this same
    // map.
    static const std::map<std::string, ValueReader> readers = {
        {"--data-dir", [](Options& o, const std::string& v) {
             std::filesystem::path folder;
             std::string error = CheckDataDir(v, folder);
             // CheckDataDir can fill `folder` even when it returns an error, so dataDir is set
             // only on an empty answer.
             if (error.empty()) o.dataDir = folder;
             return error;
         }},
        {"--window", [](Options& o, const std::string& v) {
             o.windowGiven = true;
             return ParseWindow(v, o.window) ? std::string() : fmt::format("--window wants WIDTHxHEIGHT (1 to {} each), not {}", kLargestWindowSide, QuotedText(v));
         }},
        {"--frames", [](Options& o, const std::string& v) {
             // The number lands in o.frames before its sign is checked, so "-5" is stored and then
             // refused. The default of -1, no limit, therefore cannot be given as a value.
             return ParseNumber(v, o.frames) && o.frames >= 0 ? std::string() : fmt::format("--frames wants a count of 0 or more, not {}", QuotedText(v));
         }},
        {"--screenshot", StoreName("--screenshot", &Options::screenshot)},
        {"--scene", Store(&Options::scene)},
        {"--level", [](Options& o, const std::string& v) {
             return ParseNumber(v, o.level) && IsLevelNumber(o.level)
                        ? std::string()
                        : fmt::format("--level wants {}, not {}", LevelsWanted(), QuotedText(v));
         }},
        {"--script", StoreName("--script", &Options::script)},
        {"--channel", StoreName("--channel", &Options::channel)},
        {"--lang", [](Options& o, const std::string& v) {
             if (v != "en" && v != "zh") return fmt::format("--lang wants en or zh, not {}", QuotedText(v));
             o.lang = v;
             return std::string();
         }},
        {"--host", [](Options& o, const std::string& v) {
             // HostChoice::Default has no spelling here: it is what remains when the option is
             // left out.
             if (v == "sim") o.host = HostChoice::Sim;
             else if (v == "none") o.host = HostChoice::None;
             else return fmt::format("--host wants sim or none, not {}", QuotedText(v));
             return std::string();
         }},
        {"--music-dir", StoreName("--music-dir", &Options::musicDir)},
        {"--monkey", [](Options& o, const std::string& v) {
             std::uint32_t seed = 0;
             // from_chars takes no minus sign for an unsigned type, so "-1" is refused and not
             // wrapped, and 4294967296 is out of range. Seed 0 counts as given, since the later
             // rules ask whether the optional is set, not what it holds.
             if (!ParseNumber(v, seed)) return fmt::format("--monkey wants a seed from 0 to 4294967295, not {}", QuotedText(v));
             o.monkey = seed;
             return std::string();
         }},
        {"--steps", [](Options& o, const std::string& v) {
             return ParseNumber(v, o.steps) && o.steps >= 1 ? std::string() : fmt::format("--steps wants a count of 1 or more, not {}", QuotedText(v));
         }},
        {"--export-journal", StoreName("--export-journal", &Options::exportJournal)},
        {"--count-reps", StoreName("--count-reps", &Options::countReps)},
        {"--record-motion", StoreName("--record-motion", &Options::recordMotion)},
        {"--exercise", [](Options& o, const std::string& v) {
             o.exercise = ExerciseNamed(v);
             return o.exercise ? std::string() : fmt::format("--exercise wants {}, not {}", ExerciseNamesWanted(), QuotedText(v));
         }},
    };
    return readers;
}

// The options that take no value.
bool IsFlag(const std::string& arg) {
    return arg == "--help" || arg == "-h" || arg == "--fresh-data" || arg == "--fullscreen" || arg == "--headless" ||
           arg == "--check-layout" || arg == "--no-check-layout";
}

// The last else stands for --help and -h, so a flag added to IsFlag without a branch here would
// turn on the help. --check-layout records only that it was given, because checkLayout already
// starts true.
void SetFlag(Options& o, const std::string& flag) {
    if (flag == "--fresh-data") o.freshData = true;
    else if (flag == "--fullscreen") o.fullscreen = true;
    else if (flag == "--headless") o.headless = true;
    else if (flag == "--check-layout") o.checkLayoutGiven = true;
    else if (flag == "--no-check-layout") o.checkLayout = false;
    else o.help = true;
}

// What is wrong with the value given after `option`, before its own reader looks at it.
std::string CheckValue(const std::string& option, const std::string& value) {
    if (value.empty()) return fmt::format("{} wants a value, not an empty one", option);
    // `--script --headless` is taken as a forgotten value, not as a file called --headless. Only a
    // whole option name counts, so "-" and "-5" go on to the reader, and a file with such a name
    // can be given as "./--headless".
    if (IsFlag(value) || ValueOptions().count(value)) return fmt::format("{} wants a value before {}", option, value);
    return "";
}

// What one script may ask for (script_bounds), as the help says it.
std::string ScriptBoundsHelp() {
    using namespace script_bounds;
    // The placeholders are filled by position, so moving a bound in the text means moving its
    // argument too. The raw string opens with a line break, which makes the blank line before
    // "Bounds:" in the help.
    return fmt::format(R"(
Bounds: a script is at most {} bytes of UTF-8 text, with no control
character but tabs; a repeat nests at most {} deep and counts at most
{}; one wait, hold, stick or walk lasts at most {} s, one frames line
at most {} frames, one journal-sample at most {} days; a stick's X and
Y run from -1 to 1. The whole script, repeats multiplied, asks for at most
{} hours of game time and {} line runs.
)",
                       kLargestFileBytes, kDeepestRepeat, kMostRepeats, kMostSeconds, kMostFrames, kMostJournalDays,
                       kMostGameHours, kMostLineRuns);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // For a flag this is end(); the flag branch below continues the loop before the iterator
        // is dereferenced.
        const auto reader = ValueOptions().find(arg);
        if (!IsFlag(arg) && reader == ValueOptions().end()) {
            parsed.error = fmt::format("unknown argument {}", QuotedText(arg));
            return parsed;
        }
        // A second one would silently win over the first: say so instead.
        if (!given.insert(arg == "-h" ? "--help" : arg).second) {
            // -h goes into the set as --help, so `-h --help` is refused as a repeat, and the
            // message names the spelling that came second.
            parsed.error = fmt::format("{} is given twice", arg);
            return parsed;
        }
        if (IsFlag(arg)) {
            SetFlag(o, arg);
            continue;
        }
        // Guards the ++i below, which would read past the end when an option that needs a value
        // comes last. That step also consumes the value, so the loop does not look it up as an
        // option.
        if (i + 1 == args.size()) {
            parsed.error = fmt::format("{} wants a value", arg);
            return parsed;
        }
        const std::string& value = args[++i];
        // Runs before the reader, so that readers get neither an empty text nor the name of an
        // option.
        parsed.error = CheckValue(arg, value);
        if (parsed.error.empty()) parsed.error = reader->second(o, value);
        if (!parsed.error.empty()) return parsed;
    }
    // `steps` starts at 20000, so its value cannot show whether --steps was given; the set of
    // names can. The other rules tell a given option by its departure from the default: a level
    // other than 0, a scene or script that is not empty, an optional that is set. They form one
    // else-if chain, so of several broken rules only the first is reported, and they run with
    // --help too.
    const bool stepsGiven = given.count("--steps") > 0;
    if (!o.scene.empty() && o.level != 0) parsed.error = "--scene and --level both choose where to start: give one";
    else if (o.monkey && (!o.script.empty() || !o.scene.empty() || o.level != 0))
        parsed.error = "--monkey plays from a launch on its own: drop --script, --scene and --level";
    else if (stepsGiven && !o.monkey) parsed.error = "--steps counts the monkey's steps: give --monkey SEED";
    else if (o.checkLayoutGiven && !o.checkLayout)
        parsed.error = "--check-layout and --no-check-layout say the opposite: give one";
    else if ((o.checkLayoutGiven || !o.checkLayout) && !o.monkey)
        parsed.error = "the layout check is a rule of the monkey's: give --monkey SEED";
    else if (o.headless && !o.screenshot.empty()) parsed.error = "--screenshot needs a window: drop --headless";
    else if (o.countReps && !o.exercise) parsed.error = "--count-reps counts one exercise: give --exercise NAME";
    else if (o.exercise && !o.countReps) parsed.error = "--exercise names what --count-reps counts: give --count-reps FILE";
    return parsed;
}

// Much of this text repeats by hand what the code holds elsewhere: the option names of
// ValueOptions and IsFlag, and the 1280x720 and 20000 defaults of Options. A change there has to
// be made here as well. The script commands and bounds are spliced in from functions instead, and
// the bounds follow the script_bounds constants.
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
  --lang en|zh         play in English or Chinese, as the language button sets it,
                       and at every launch of this run (by default the launch
                       takes the channel's: English for overseas, else Chinese)
  --host sim|none      simulate the phone-side host's videos, or have no host (rewards
                       pay at once); by default a video is a 10-second active break
  --music-dir DIR      look for mp3 files in DIR
  --monkey SEED        a seeded player presses, steers, types and waits at random
                       from a launch, checking after every step that the game is
                       still playable; prints a coverage line (exit 0) or the
                       first fault with a script that replays it (exit 1). Without
                       --data-dir it plays on a fresh folder of its own
  --steps N            the monkey's steps (default 20000)
  --no-check-layout    the monkey leaves out its layout check, which holds the
                       screens it reaches to the layout rules (hidden or small
                       controls, spilled texts) once every 240 frames; on by
                       default (--check-layout, still taken, says so)
  --export-journal FILE|-
                       write every set of the workout journal (journal.sqlite3
                       in the data folder) as CSV to FILE, oldest first, and
                       exit; - writes to standard output
  --count-reps FILE|-  count the repetitions in a recording of a device's motion
                       sensors (CSV: t_seconds,ax,ay,az,gx,gy,gz, in s, m/s^2
                       with gravity, rad/s; - reads standard input), print their
                       number on the first line and then the time of each, one
                       a line, and exit
  --exercise NAME      what --count-reps counts: squat, sit-up, push-up,
                       "bicep curl", "punching bag", jogging (steps) or
                       swimming (strokes of the arm that holds the device)
  --record-motion FILE write the motion sensor's samples that the sets of this
                       run are played from in move-along mode to FILE, as the
                       CSV --count-reps reads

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
)" + ScriptBoundsHelp() + R"(
Each option is given at most once, and no value is empty.

One game at a time writes in a data folder: a second one started on the same
folder says so on one line and plays on, saving nothing (no preferences, no
journal, no selfies).

Exit status: 0 when every expect held; 1 at the first that did not, or at an
error in the script (a JSON line on standard output gives its line and why); 2
for bad arguments or a script file that cannot be read: missing, a folder, or
too large (a line on standard error says why); 3 when --fresh-data refuses the
data folder (it holds files that are not this game's, or another game is using
it). --count-reps exits 0 when it counted, 1 when a line of the file is not a
sample (a line on standard error gives its number and why), 2 when the file
cannot be read.
)";
}

}  // namespace kw
