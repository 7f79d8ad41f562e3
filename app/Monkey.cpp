/*
 * Plays the game with seeded random moves until one fails or the asked number is done. Each move
 * from MonkeyMoves is a few script lines, parsed and played by the same ScriptRunner throughout.
 * Run records every move, and a checkpoint whenever the scene changes. On a failure these two
 * records become a report and a replay script; otherwise Coverage sums up what the run reached.
 */
#include "Monkey.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

#include "GameStateFields.h"
#include "JsonLine.h"
#include "MonkeyMoves.h"
#include "ScriptRunner.h"
#include "host/BridgeSettings.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

// How many moves, at least, the replay script carries before the failure.
constexpr size_t kReplayedMoves = 50;
constexpr int kPressedShare = 90;  // per cent of the buttons seen

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The monkey's own lines: a line it cannot parse is its own fault, and stops the run.
std::vector<ScriptLine> Parsed(const std::vector<std::string>& lines) {
    // Goes through the ordinary script parser, so the moves obey the same syntax as the script
    // printed for a replay.
    std::istringstream in(Joined(lines));
    ParsedScript parsed = ParseScript(in);
    if (!parsed.error.empty()) throw std::logic_error("the monkey wrote a bad line: " + parsed.error);
    return std::move(parsed.lines);
}

// A scene entered: where a replay can begin, with the saved values as they were.
// A replay begins only where the process-wide flags, which a script cannot set,
// stood as a new process has them.
struct Checkpoint {
    // An index into played_: the moves before it led to this scene.
    size_t move = 0;  // the first move played there
    std::vector<std::string> preamble;
    bool flagsAtRest = true;
};

// Checks the flags that Checkpoint's rule is about; one left set rules the checkpoint out as a
// start.
bool FlagsAtRest() {
    return !GameConstants::isGameOver && !GameConstants::levelComplete && !GameConstants::isGamePause &&
           !GameConstants::timeup;
}

class Monkey {
public:
    Monkey(Engine& engine, std::uint32_t seed, std::ostream& out)
        : engine_(engine), seed_(seed), out_(out), runner_(engine, quiet_), moves_(engine, seed) {}

    int Run(long steps);

private:
    std::string ChannelLine() const { return "channel " + BridgeSettings::Current().sChannel; }
    std::vector<std::string> PreambleHere() const;
    std::vector<std::string> ReplayScript(const std::string& broken) const;
    int Fail(long step, const nlohmann::ordered_json& stop) const;
    int Coverage(long steps);

    Engine& engine_;
    std::uint32_t seed_;
    std::ostream& out_;
    // Must stay declared before runner_, which is constructed with it: members are built in the
    // order they are declared.
    std::ostringstream quiet_;  // what the moves report as they run: not needed
    ScriptRunner runner_;
    MonkeyMoves moves_;
    std::vector<Move> played_;
    // In rising order of `move`. Run puts the launch in first, so front() is there for
    // ReplayScript to fall back on.
    std::vector<Checkpoint> checkpoints_;
};

// Writes script lines that restore the channel, the preferences and the level, and only then load
// the scene, so that it starts with those values in place. A preference that is not an int is
// taken to be a string.
std::vector<std::string> Monkey::PreambleHere() const {
    std::vector<std::string> lines = {ChannelLine()};
    for (const auto& [key, value] : engine_.prefs().values()) {
        if (const int* number = std::get_if<int>(&value)) lines.push_back(fmt::format("pref-int {} {}", key, *number));
        else lines.push_back(fmt::format("pref-str {} {}", key, std::get<std::string>(value)));
    }
    lines.push_back(fmt::format("level {}", GameConstants::levelNo));
    lines.push_back("scene " + engine_.activeSceneName());
    return lines;
}

// Picks the latest usable checkpoint that still leaves kReplayedMoves moves to play. With 120
// moves played, `wanted` is 70; given checkpoints at 0, 40 and 90, the one at 40 is chosen and 80
// moves are replayed. A shorter run replays from the launch.
std::vector<std::string> Monkey::ReplayScript(const std::string& broken) const {
    const size_t wanted = played_.size() > kReplayedMoves ? played_.size() - kReplayedMoves : 0;
    const Checkpoint* from = &checkpoints_.front();
    for (const Checkpoint& checkpoint : checkpoints_)
        if (checkpoint.move <= wanted && checkpoint.flagsAtRest) from = &checkpoint;
    std::vector<std::string> script = {
        fmt::format("# Found by the monkey, seed {}, at move {}: {}", seed_, played_.size(), broken),
        fmt::format("# Replays the last {} moves from the scene they began in.", played_.size() - from->move)};
    script.insert(script.end(), from->preamble.begin(), from->preamble.end());
    script.push_back("watch");
    for (size_t i = from->move; i < played_.size(); ++i) script.insert(script.end(), played_[i].begin(), played_[i].end());
    return script;
}

int Monkey::Run(long steps) {
    checkpoints_.push_back({0, {ChannelLine(), "launch"}, true});
    runner_.Watch();
    if (auto stop = runner_.Play(Parsed(checkpoints_.front().preamble))) return Fail(0, *stop);
    std::string scene = engine_.activeSceneName();
    for (long step = 1; step <= steps; ++step) {
        // Recorded before it is played, so the replay script includes the move that failed.
        played_.push_back(moves_.Next());
        std::optional<nlohmann::ordered_json> stop;
        try {
            stop = runner_.Play(Parsed(played_.back()));
        } catch (const std::exception& escaped) {
            // Puts the exception in the same form as a stop from the runner, so Fail can still
            // print a replay.
            stop = nlohmann::ordered_json{{"broken", std::string("an exception escaped: ") + escaped.what()}};
        }
        if (stop) return Fail(step, *stop);
        moves_.Carried();
        // Scenes are compared by name, so loading the same scene again makes no checkpoint.
        if (engine_.activeSceneName() != scene) {
            scene = engine_.activeSceneName();
            // played_.size() is the index the next move will get.
            checkpoints_.push_back({played_.size(), PreambleHere(), FlagsAtRest()});
        }
    }
    return Coverage(steps);
}

// Takes the reason from "broken", then from "error", then from a fixed text. The JSON report comes
// first and the script runs to the end of the output, so the script can be cut off as one piece.
int Monkey::Fail(long step, const nlohmann::ordered_json& stop) const {
    const std::string broken = stop.value("broken", stop.value("error", std::string("a move could not be carried out")));
    nlohmann::ordered_json report = {{"monkey", seed_}, {"step", step}, {"ok", false}, {"broken", broken},
                                     {"line", stop}, {"state", GameStateFields(engine_)},
                                     {"prefs", SavedPreferences(engine_)}};
    out_ << JsonLine(report) << "\n";
    out_ << "# The script below (to the end) replays it with --script:\n" << Joined(ReplayScript(broken)) << std::flush;
    return 1;
}

// Unmet goals are only reported in goalsMet; the exit status is 0 all the same.
int Monkey::Coverage(long steps) {
    const PlayWatch& watch = runner_.Watch();
    std::vector<std::string> neverPressed;
    for (const std::string& name : moves_.buttonsSeen())
        if (!moves_.buttonsPressed().count(name)) neverPressed.push_back(name);
    bool everyScene = true;
    for (const std::string& name : GameSceneNames()) everyScene = everyScene && watch.scenesEntered().count(name);
    const size_t seen = moves_.buttonsSeen().size();
    const size_t pressed = seen - neverPressed.size();
    // Integer arithmetic avoids rounding: of 20 buttons seen, 18 pressed gives 1800 >= 1800 and is
    // enough, while 17 is not. With none seen, this part holds.
    const bool goalsMet = everyScene && watch.levelsStarted().size() == static_cast<size_t>(LevelConstants::kLevelCount) &&
                          pressed * 100 >= seen * kPressedShare;
    out_ << JsonLine({{"monkey", seed_}, {"steps", steps}, {"ok", true},
                      {"scenes", watch.scenesEntered()}, {"levelsStarted", watch.levelsStarted()},
                      {"levelsWon", watch.verdicts().won}, {"levelsFailed", watch.verdicts().failed},
                      {"buttonsPressed", pressed}, {"buttonsSeen", seen}, {"neverPressed", neverPressed},
                      {"gameSeconds", engine_.time().unscaledTime}, {"goalsMet", goalsMet}})
         << std::endl;
    return 0;
}

}  // namespace

int RunMonkey(Engine& engine, const MonkeyRun& run, std::ostream& out) {
    return Monkey(engine, run.seed, out).Run(run.steps);
}

}  // namespace kw
