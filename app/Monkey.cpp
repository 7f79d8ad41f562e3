#include "Monkey.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "GameStateFields.h"
#include "JsonLine.h"
#include "MonkeyMoves.h"
#include "SceneQueries.h"
#include "ScriptRunner.h"
#include "host/BridgeSettings.h"
#include "media/ScreenRecorder.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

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

// A scene entered: where a replay too long for one script begins instead of the
// launch, with the saved values as they were.
struct Checkpoint {
    size_t move = 0;  // the first move played there
    std::vector<std::string> preamble;
};

size_t Bytes(const std::vector<std::string>& lines) {
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 1;
    return bytes;
}

// Beside the data folder, so that --fresh-data on the folder leaves it, and it
// outlives a folder the run made for itself.
std::filesystem::path ReplayPath(std::filesystem::path folder) {
    folder = folder.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    return folder.parent_path() / (folder.filename().string() + "-replay.kws");
}

bool SelfieBeingWritten(Engine& engine) {
    const auto* recorder = FindLiveComponent<ScreenRecorder>(engine, true);
    return recorder && recorder->PendingWrites() > 0;
}

class Monkey {
public:
    Monkey(Engine& engine, const MonkeyRun& run, std::ostream& out)
        : engine_(engine), run_(run), out_(out), runner_(engine, quiet_), moves_(engine, run.seed) {}

    int Run();

private:
    std::string ChannelLine() const { return "channel " + BridgeSettings::Current().sChannel; }
    std::string WatchLine() const { return run_.checkLayout ? "watch-layout" : "watch"; }
    std::vector<std::string> PreambleHere() const;
    std::vector<std::string> ReplayScript(const std::string& broken) const;
    std::optional<nlohmann::ordered_json> PlayNext();
    int Fail(long step, const nlohmann::ordered_json& stop) const;
    int Coverage();

    Engine& engine_;
    const MonkeyRun& run_;
    std::ostream& out_;
    std::ostringstream quiet_;  // what the moves report as they run: not needed
    ScriptRunner runner_;
    MonkeyMoves moves_;
    std::vector<MonkeyMove> played_;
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

// Every move from the launch: the data folder's files (selfies, the journal) and
// the process's own state then come about as they did in the run. Only a run too
// long for one script is cut, at the earliest scene from which the rest fits.
std::vector<std::string> Monkey::ReplayScript(const std::string& broken) const {
    std::vector<size_t> bytesFrom(played_.size() + 1, 0);  // of the moves from each on
    for (size_t i = played_.size(); i-- > 0;) bytesFrom[i] = bytesFrom[i + 1] + Bytes(played_[i]);
    const size_t room = script_bounds::kLargestFileBytes - 1024;  // what the comments and preamble leave
    const Checkpoint* from = &checkpoints_.back();
    for (const Checkpoint& checkpoint : checkpoints_)
        if (bytesFrom[checkpoint.move] + Bytes(checkpoint.preamble) <= room) {
            from = &checkpoint;
            break;
        }
    std::vector<std::string> script = {fmt::format("# Found by the monkey, seed {}, at move {}: {}", run_.seed, played_.size(), broken)};
    if (from->move == 0) {
        // Watched from the launch on, as the run was.
        script.push_back("# Replays every move from the launch: play it on a fresh data folder.");
        script.push_back(WatchLine());
        script.insert(script.end(), from->preamble.begin(), from->preamble.end());
    } else {
        script.push_back(fmt::format("# Cut to fit one script: replays the last {} moves from the scene they began in, with the saved "
                                     "values but not the data folder's files nor the process's own state, so it may play clean.",
                                     played_.size() - from->move));
        script.insert(script.end(), from->preamble.begin(), from->preamble.end());
        script.push_back(WatchLine());
    }
    for (size_t i = from->move; i < played_.size(); ++i) script.insert(script.end(), played_[i].begin(), played_[i].end());
    return script;
}

int Monkey::Run() {
    checkpoints_.push_back({0, {ChannelLine(), "launch"}});
    PlayWatch& watch = runner_.Watch();
    if (run_.checkLayout) watch.CheckLayouts();
    if (auto stop = runner_.Play(Parsed(checkpoints_.front().preamble))) return Fail(0, *stop);
    std::string scene = engine_.activeSceneName();
    for (long step = 1; step <= run_.steps; ++step) {
        if (auto stop = PlayNext()) return Fail(step, *stop);
        moves_.Carried();
        if (engine_.activeSceneName() != scene) {
            scene = engine_.activeSceneName();
            checkpoints_.push_back({played_.size(), PreambleHere()});
        }
    }
    return Coverage();
}

std::optional<nlohmann::ordered_json> Monkey::PlayNext() {
    played_.push_back(moves_.Next());
    try {
        if (auto stop = runner_.Play(Parsed(played_.back()))) return stop;
        // A selfie still being written is finished before the next move, in the
        // run as in its replay: which files the gallery finds must not hang on
        // the machine's speed.
        if (!SelfieBeingWritten(engine_)) return std::nullopt;
        played_.back().push_back("wait-writes");
        return runner_.Play(Parsed({"wait-writes"}));
    } catch (const std::exception& escaped) {
        return nlohmann::ordered_json{{"broken", std::string("an exception escaped: ") + escaped.what()}};
    }
}

int Monkey::Fail(long step, const nlohmann::ordered_json& stop) const {
    const std::string broken = stop.value("broken", stop.value("error", std::string("a move could not be carried out")));
    const std::filesystem::path replay = ReplayPath(engine_.app().persistentDataPath());
    const std::string script = Joined(ReplayScript(broken));
    const bool written = WriteFileAtomically(replay, script);
    nlohmann::ordered_json report = {{"monkey", run_.seed}, {"step", step}, {"ok", false}, {"broken", broken},
                                     {"line", stop}, {"state", GameStateFields(engine_)},
                                     {"prefs", SavedPreferences(engine_)}};
    if (written) report["replay"] = replay.string();
    out_ << JsonLine(report) << "\n";
    const std::string options = run_.replayOptions.empty() ? "" : run_.replayOptions + " ";
    if (written)
        out_ << fmt::format("# Replay it on a new data folder: kettlewick --headless {}--script '{}' --data-dir NEW --fresh-data\n",
                            options, replay.string());
    else
        out_ << fmt::format("# {} could not be written; the script below (to the end) replays it with {}--script:\n{}",
                            replay.string(), options, script);
    out_ << std::flush;
    return 1;
}

int Monkey::Coverage() {
    const PlayWatch& watch = runner_.Watch();
    std::vector<std::string> neverPressed;
    for (const std::string& name : moves_.buttonsSeen())
        if (!moves_.buttonsPressed().count(name)) neverPressed.push_back(name);
    bool everyScene = true;
    for (const std::string& name : GameSceneNames()) everyScene = everyScene && watch.scenesEntered().count(name);
    const size_t seen = moves_.buttonsSeen().size();
    const size_t pressed = seen - neverPressed.size();
    const bool goalsMet = everyScene && watch.levelsStarted().size() == static_cast<size_t>(LevelConstants::kLevelCount) &&
                          pressed * 100 >= seen * kPressedShare;
    out_ << JsonLine({{"monkey", run_.seed}, {"steps", run_.steps}, {"ok", true},
                      {"scenes", watch.scenesEntered()}, {"levelsStarted", watch.levelsStarted()},
                      {"levelsWon", watch.verdicts().won}, {"levelsFailed", watch.verdicts().failed},
                      {"buttonsPressed", pressed}, {"buttonsSeen", seen}, {"neverPressed", neverPressed},
                      {"gameSeconds", engine_.time().unscaledTime}, {"goalsMet", goalsMet}})
         << std::endl;
    return 0;
}

}  // namespace

int RunMonkey(Engine& engine, const MonkeyRun& run, std::ostream& out) {
    return Monkey(engine, run, out).Run();
}

}  // namespace kw
