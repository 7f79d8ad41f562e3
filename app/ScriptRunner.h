#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <span>
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "PlayWatch.h"
#include "Script.h"
#include "ScriptCommands.h"
#include "engine/HeadlessDriver.h"

namespace kw {

class Engine;
class FakeHost;
class GameObject;

// Plays a parsed script on an engine whose game scenes are registered, on the
// fixed 1/60 s clock, writing one JSON object a line to `out`.
class ScriptRunner {
public:
    // Saves the frame as it stands as a PNG at the path; false if it could not.
    using SaveFrame = std::function<bool(const std::string& path)>;

    // Without a host on the engine, `channel` and `host-reward` install a fake one.
    // Without `saveFrame` (headless), `screenshot` saves nothing and says so.
    ScriptRunner(Engine& engine, std::ostream& out, SaveFrame saveFrame = {});
    ~ScriptRunner();

    // 0 when every expect held; 1 at the first that did not, or at a command that
    // could not be carried out (the line says which and what was seen).
    int Run(const std::vector<ScriptLine>& lines);
    // Runs lines and writes only what they report; the report of the line that
    // stopped them, if one did.
    std::optional<nlohmann::ordered_json> Play(const std::vector<ScriptLine>& lines);

    // Holds the game to the watch's rules after every line from now on.
    PlayWatch& Watch();

private:
    // The command table names the handlers below.
    friend std::span<const ScriptCommand> ScriptCommands();

    void RunLines(const std::vector<ScriptLine>& lines);
    void Emit(const ScriptLine& line, nlohmann::ordered_json report);
    static nlohmann::ordered_json WithDropped(nlohmann::ordered_json report, size_t dropped);
    // Runs one line; an exception from the game ends the run with the line's report.
    void RunLine(const ScriptLine& line, const ScriptCommand& command);
    // Ends the run when an object argument of the line names what no object ever carried.
    void CheckObjectNames(const ScriptLine& line, const ScriptCommand& command);
    void Expect(const ScriptLine& line, bool held, const nlohmann::ordered_json& seen);
    GameObject& Existing(const ScriptLine& line, const std::string& nameOrPath);
    void Seconds(double seconds) { driver_.Seconds(seconds); }
    // Steers the player toward `target` (none: stop) until it enters a trigger
    // or the line's seconds pass.
    void Walk(const ScriptLine& line, const std::function<std::optional<glm::vec3>()>& target);
    // The engine's fake host, made and installed if it has none.
    FakeHost& Host();

    void Launch(const ScriptLine&);
    void SceneCommand(const ScriptLine&);
    void Level(const ScriptLine&);
    void PrefInt(const ScriptLine&);
    void PrefStr(const ScriptLine&);
    void Wait(const ScriptLine&);
    void FramesCommand(const ScriptLine&);
    void WaitWrites(const ScriptLine&);
    void Click(const ScriptLine&);
    void Type(const ScriptLine&);
    void KeyCommand(const ScriptLine&);
    void Hold(const ScriptLine&);
    void Press(const ScriptLine&);
    void Release(const ScriptLine&);
    void Stick(const ScriptLine&);
    void Pad(const ScriptLine&);
    void PadHold(const ScriptLine&);
    void PadStick(const ScriptLine&);
    void Motion(const ScriptLine&);
    void Hover(const ScriptLine&);
    void WalkTo(const ScriptLine&);
    void WalkToDestination(const ScriptLine&);
    void UntilText(const ScriptLine&);
    void UntilActive(const ScriptLine&);
    // Runs frames until `reached`, at most `seconds`; fails after. Tells the game time.
    void RunUntil(const ScriptLine& line, double seconds, const std::function<bool()>& reached,
                  const std::function<void()>& eachFrame = {});
    void TapsUntil(const ScriptLine&);
    bool Reads(const std::string& nameOrPath, const std::string& text);
    void TapCommand(const ScriptLine&);
    void Channel(const ScriptLine&);
    void HostReward(const ScriptLine&);
    void JournalSample(const ScriptLine&);
    void ExpectText(const ScriptLine&);
    void ExpectActive(const ScriptLine&);
    void ExpectState(const ScriptLine&);
    void ExpectPref(const ScriptLine&);
    void ExpectFocus(const ScriptLine&);
    void Repeat(const ScriptLine&);
    void Print(const ScriptLine&);
    void State(const ScriptLine&);
    void Sounds(const ScriptLine&);
    void HostCalls(const ScriptLine&);
    void Controls(const ScriptLine&);
    void LogCommand(const ScriptLine&);
    void Screenshot(const ScriptLine&);
    void WatchCommand(const ScriptLine&);
    void WatchLayout(const ScriptLine&);

    Engine& engine_;
    HeadlessDriver driver_;
    std::ostream& out_;
    SaveFrame saveFrame_;
    std::unique_ptr<FakeHost> ownHost_;
    std::unique_ptr<PlayWatch> watch_;
};

}  // namespace kw
