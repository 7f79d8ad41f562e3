/*
 * Carries out a parsed script on the engine and writes its reports, one JSON line each. For every
 * line RunLines finds the table row, checks the object names, calls the row's method and then lets
 * the watch, if there is one, look at the game. A line that fails throws ScriptStop, which passes
 * through any nested repeats up to Play and becomes the last report. The methods use the words by
 * index and convert them unchecked, so the lines must come from ParseScript. Game time moves only
 * where a method runs frames through the driver.
 */
#include "ScriptRunner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

#include "GameStateFields.h"
#include "JsonLine.h"
#include "SceneQueries.h"
#include "ScriptMotion.h"
#include "Steering.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "engine/BoundedWorker.h"
#include "journal/JournalSystem.h"
#include "journal/SampleHistory.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/FakeHost.h"
#include "engine/HeadlessAudioDevice.h"
#include "engine/Joystick.h"
#include "engine/ThirdPersonController.h"
#include "engine/UiSystem.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"

namespace kw {

namespace {

// A line that did not hold or could not be carried out: ends the run.
struct ScriptStop {
    // Complete when thrown: whoever catches it adds nothing and needs no access to the line.
    nlohmann::ordered_json report;
};

// Never returns, so callers use a pointer right after the test that fails on null.
[[noreturn]] void Fail(const ScriptLine& line, const std::string& error) {
    throw ScriptStop{{{"line", line.line}, {"command", line.command}, {"ok", false}, {"error", error}}};
}

// Cannot throw on a word the parser has passed as a number.
double Number(const std::string& word) { return std::stod(word); }

// The two overloads let HoldThrough serve keys and pad buttons with the same code.
void Queue(Input& input, Key key, bool down) { down ? input.QueueKeyDown(key) : input.QueueKeyUp(key); }
void Queue(Input& input, PadButton button, bool down) { down ? input.QueuePadDown(button) : input.QueuePadUp(button); }

// A key or pad button down while `during` runs the game, then up.
template <class Button>
void HoldThrough(Input& input, Button button, const std::function<void()>& during) {
    // The order makes the hold: the press is queued before the first frame of `during`, and the
    // release only after its last, so every frame in between has the button down.
    Queue(input, button, true);
    during();
    Queue(input, button, false);
}
int WholeNumber(const std::string& word) { return std::stoi(word); }

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, SaveFrame saveFrame)
    : engine_(engine), driver_(engine), out_(out), saveFrame_(std::move(saveFrame)) {}

ScriptRunner::~ScriptRunner() {
    // Otherwise the engine would keep a pointer to a host that dies with the runner. A host set by
    // someone else in the meantime is left alone. The engine must outlive the runner for this.
    if (ownHost_ && engine_.host() == ownHost_.get()) engine_.setHost(nullptr);
}

// Nothing returned means that every line ran and held; otherwise the report of the line that
// stopped the run.
std::optional<nlohmann::ordered_json> ScriptRunner::Play(const std::vector<ScriptLine>& lines) {
    try {
        RunLines(lines);
    } catch (const ScriptStop& stop) {
        return stop.report;
    }
    return std::nullopt;
}

// Made at the first `watch` or `watch-layout` and then shared, so a later line of either kind
// keeps what the watch has already gathered.
PlayWatch& ScriptRunner::Watch() {
    if (!watch_) watch_ = std::make_unique<PlayWatch>(engine_);
    return *watch_;
}

void ScriptRunner::WatchCommand(const ScriptLine&) { Watch(); }

void ScriptRunner::WatchLayout(const ScriptLine&) { Watch().CheckLayouts(); }

// Ends the output with exactly one closing report, and returns 0 when the script went through and
// 1 when it stopped. Quitting the game on the last line is no failure; the report tells it in
// "quit".
int ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
    if (auto stop = Play(lines)) {
        out_ << JsonLine(*stop) << std::endl;
        return 1;
    }
    out_ << JsonLine({{"done", true}, {"ok", true}, {"frames", engine_.time().frameCount},
                      {"scene", engine_.activeSceneName()}, {"quit", engine_.app().quitRequested()}})
         << std::endl;
    return 0;
}

void ScriptRunner::RunLines(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        // A player who quits plays no further: a line after that is a mistake in the script.
        if (engine_.app().quitRequested()) Fail(line, "the game has quit");
        const ScriptCommand* command = FindScriptCommand(line.command);
        // The parser refuses unknown commands and stores no `end`; this guards against lists of
        // lines that did not come from it.
        if (!command || !command->run)
            throw ScriptStop{{{"line", line.line}, {"ok", false}, {"error", "unknown command \"" + line.command + "\""}}};
        // Done for each line as its turn comes, not for the script beforehand, because the objects
        // a line names may come into being through the lines before it.
        CheckObjectNames(line, *command);
        RunLine(line, *command);
        // The line that starts the watch is looked at too. Inside a repeat this runs after each
        // line of the body, so the report names the inner line that broke the rule.
        if (watch_)
            if (auto broken = watch_->Check())
                throw ScriptStop{{{"line", line.line}, {"command", line.command}, {"ok", false}, {"broken", *broken}}};
    }
}

// The game's own fault ends the run as a failed line does, with its report: the program
// would otherwise end without one (and, in a browser, with a bare exception).
void ScriptRunner::RunLine(const ScriptLine& line, const ScriptCommand& command) {
    try {
        (this->*command.run)(line);
    } catch (const ScriptStop&) {
        // A stop inside a repeat passes the RunLine of that repeat on its way out. It goes on
        // unchanged, so the report keeps the number of the inner line.
        throw;
    } catch (const std::exception& escaped) {
        Fail(line, std::string("an exception escaped: ") + escaped.what());
    }
}

// Without this a misspelt name would pass `expect-active NAME false`, as a missing object counts
// as not active, or make `until-text` wait out its full time. A name whose object has been
// destroyed is let through, for the command itself to judge.
void ScriptRunner::CheckObjectNames(const ScriptLine& line, const ScriptCommand& command) {
    for (size_t i = 0; i < command.shape.size() && i < line.words.size(); ++i) {
        if (command.shape[i] != 'o') continue;
        if (const auto never = NeverCarriedName(engine_, line.words[i]))
            Fail(line, fmt::format("no object of scene \"{}\" has ever been named \"{}\"", engine_.activeSceneName(), *never));
    }
}

// A long run keeps only the newest records: a report says how many went before it could take them.
nlohmann::ordered_json ScriptRunner::WithDropped(nlohmann::ordered_json report, size_t dropped) {
    // Added only when something was lost, so a report without "dropped" is complete.
    if (dropped > 0) report["dropped"] = dropped;
    return report;
}

// The line number goes in first, and the ordered JSON keeps it at the front. Each report is
// flushed at once, so a reader can follow a long run.
void ScriptRunner::Emit(const ScriptLine& line, nlohmann::ordered_json report) {
    nlohmann::ordered_json out = {{"line", line.line}};
    out.update(report);
    out_ << JsonLine(out) << std::endl;
}

// Returns only when the expectation held. Otherwise it ends the run, with the script's arguments
// and the value found side by side in the report.
void ScriptRunner::Expect(const ScriptLine& line, bool held, const nlohmann::ordered_json& seen) {
    if (!held)
        throw ScriptStop{{{"line", line.line}, {"expect", line.command}, {"args", line.words}, {"ok", false}, {"seen", seen}}};
    Emit(line, {{"expect", line.command}, {"ok", true}});
}

// The reference is good only until frames run, since the object may be destroyed in them; WalkTo
// turns it into a Ref for that reason.
GameObject& ScriptRunner::Existing(const ScriptLine& line, const std::string& nameOrPath) {
    GameObject* object = FindLiveObject(engine_, nameOrPath);
    // Its names have been carried (checked before the command ran): it has been
    // destroyed, or the path's pieces never stood together.
    if (!object) Fail(line, fmt::format("no live object \"{}\" in scene \"{}\"", nameOrPath, engine_.activeSceneName()));
    return *object;
}

// Unlike `scene`, this does not mark the launch steps as done, so they still take place.
void ScriptRunner::Launch(const ScriptLine& line) {
    const std::string first = FirstSceneName();
    if (!engine_.HasScene(first)) Fail(line, fmt::format("the first scene \"{}\" is not registered", first));
    engine_.LoadSceneNow(first);
    driver_.Frames(1);
}

void ScriptRunner::SceneCommand(const ScriptLine& line) {
    const std::string& name = line.words[0];
    // The parser takes any word as a scene name; whether it is registered can be asked only here.
    if (!engine_.HasScene(name)) Fail(line, fmt::format("no scene \"{}\"", name));
    StartAtScene(engine_, name);
    driver_.Frames(1);
}

// Sets the number alone and loads nothing, so a script gives it before the `scene` that is to use
// it.
void ScriptRunner::Level(const ScriptLine& line) { GameConstants::levelNo = WholeNumber(line.words[0]); }

void ScriptRunner::PrefInt(const ScriptLine& line) { engine_.prefs().SetInt(line.words[0], WholeNumber(line.words[1])); }

void ScriptRunner::PrefStr(const ScriptLine& line) { engine_.prefs().SetString(line.words[0], line.words[1]); }

void ScriptRunner::Wait(const ScriptLine& line) { Seconds(Number(line.words[0])); }

void ScriptRunner::FramesCommand(const ScriptLine& line) { driver_.Frames(WholeNumber(line.words[0])); }

// Game time runs faster than the disk in a headless run: a script that means every
// selfie to be kept waits for the writer before it takes the next one.
void ScriptRunner::WaitWrites(const ScriptLine& line) {
    if (!BoundedWorker::DrainEverywhere(std::chrono::seconds(60)))
        Fail(line, "the selfies and files were still being written or read after 60 s");
    // Script frames take no real time: a screen waiting on the journal's answer needs this.
    Journal* journal = JournalOf(engine_);
    // A game without a journal has nothing to wait for, and the line passes.
    if (journal && !journal->WaitUntilIdle(std::chrono::seconds(60)))
        Fail(line, "the journal was still writing or reading after 60 s");
}

void ScriptRunner::Click(const ScriptLine& line) {
    if (!ClickButton(engine_, line.words[0]))
        Fail(line, fmt::format("no active, interactable button \"{}\" took the click", line.words[0]));
}

void ScriptRunner::TapCommand(const ScriptLine& line) {
    // The middle is worked out once. If the object moves or goes in the frame after the press, the
    // finger still lifts where it came down.
    const auto rect = ScreenRectOf(Existing(line, line.words[0]), engine_.screenSize());
    if (!rect) Fail(line, fmt::format("\"{}\" is not on a canvas", line.words[0]));
    constexpr int kFinger = 1;
    engine_.input().QueuePointer({PointerEvent::Kind::Down, kFinger, rect->center()});
    // Parts the press from the release, so that the game sees a finger down for a frame before it
    // goes up.
    driver_.Frames(1);
    engine_.input().QueuePointer({PointerEvent::Kind::Up, kFinger, rect->center()});
    driver_.Frames(1);
}

void ScriptRunner::Type(const ScriptLine& line) {
    if (!TypeInto(engine_, line.words[0], line.words[1]))
        Fail(line, fmt::format("no active input field \"{}\" took the focus", line.words[0]));
}

void ScriptRunner::KeyCommand(const ScriptLine& line) {
    HoldThrough(engine_.input(), KeyFromName(line.words[0]), [this] { driver_.Frames(1); });
}

void ScriptRunner::Hold(const ScriptLine& line) {
    HoldThrough(engine_.input(), KeyFromName(line.words[0]), [&] { Seconds(Number(line.words[1])); });
}

// Only queues the event and runs no frame. Two `press` lines followed by a `wait` therefore hold
// both keys through the whole wait, until a `release` for each.
void ScriptRunner::Press(const ScriptLine& line) { engine_.input().QueueKeyDown(KeyFromName(line.words[0])); }

void ScriptRunner::Release(const ScriptLine& line) { engine_.input().QueueKeyUp(KeyFromName(line.words[0])); }

void ScriptRunner::Stick(const ScriptLine& line) {
    Joystick* stick = FindLiveComponent<Joystick>(engine_);
    if (!stick) Fail(line, fmt::format("no joystick in scene \"{}\"", engine_.activeSceneName()));
    // The scene may change while the seconds run and take the joystick with it. The Ref tells
    // whether it is still there to be let go.
    Ref<Joystick> held(stick);
    stick->Hold({Number(line.words[0]), Number(line.words[1])});
    Seconds(Number(line.words[2]));
    if (held) held->Release();
}

void ScriptRunner::Motion(const ScriptLine& line) {
    std::string error;
    // The file is read when the line's turn comes, so a missing recording stops the run here and
    // not at the parsing.
    const std::vector<MotionSample> samples = ReadScriptMotion(line.words[0], error);
    if (!error.empty()) Fail(line, error);
    PlayMotion(samples, engine_, driver_);
}

// The pad goes through the input as a real pad's events do, to the same game actions.
void ScriptRunner::Pad(const ScriptLine& line) {
    HoldThrough(engine_.input(), PadButtonFromName(line.words[0]), [this] { driver_.Frames(1); });
}

void ScriptRunner::PadHold(const ScriptLine& line) {
    HoldThrough(engine_.input(), PadButtonFromName(line.words[0]), [&] { Seconds(Number(line.words[1])); });
}

void ScriptRunner::PadStick(const ScriptLine& line) {
    engine_.input().SetPadStick({Number(line.words[0]), Number(line.words[1])});
    Seconds(Number(line.words[2]));
    // The tilt belongs to the input and not to a scene, so it would go on steering through the
    // following lines if it were not set back.
    engine_.input().SetPadStick({0, 0});
}

void ScriptRunner::Hover(const ScriptLine& line) {
    const auto rect = ScreenRectOf(Existing(line, line.words[0]), engine_.screenSize());
    if (!rect) Fail(line, fmt::format("\"{}\" is not on a canvas", line.words[0]));
    // The mouse stays there after the line, until another one moves it.
    engine_.input().SetMousePosition(rect->center());
    driver_.Frames(1);
}

void ScriptRunner::WalkTo(const ScriptLine& line) {
    // Held as a Ref and asked for its position again every frame, so a moving target is followed,
    // and the walk ends when it is destroyed.
    Ref<GameObject> target(&Existing(line, line.words[0]));
    Walk(line, [target]() -> std::optional<glm::vec3> {
        if (!target) return std::nullopt;
        return target->transform().position();
    });
}

void ScriptRunner::WalkToDestination(const ScriptLine& line) {
    // The aid may be switched off while its destination is set.
    Ref<IntelligentDistanceCalculator> guide(FindLiveComponent<IntelligentDistanceCalculator>(engine_, true));
    if (!guide) Fail(line, fmt::format("no navigation aid in scene \"{}\"", engine_.activeSceneName()));
    if (!guide->targetDestination) Fail(line, "the navigation aid has no destination");
    Walk(line, [guide]() -> std::optional<glm::vec3> {
        // Asked again every frame, because a walk can change the scene and leave neither aid nor
        // destination.
        if (!guide || !guide->targetDestination) return std::nullopt;
        return guide->targetDestination->position();
    });
}

// Steers by holding the joystick afresh before each frame, since the direction changes as the
// player, the view or the goal moves. It ends at the first trigger entered, when the time is up,
// or when the goal or one of the player's parts is gone. None of these fails the line: the report
// tells what happened, and the script checks what it needs with the lines after.
void ScriptRunner::Walk(const ScriptLine& line, const std::function<std::optional<glm::vec3>()>& target) {
    auto* controller = FindLiveComponent<ThirdPersonController>(engine_);
    if (!controller) Fail(line, fmt::format("no player controller in scene \"{}\"", engine_.activeSceneName()));
    auto* input = controller->gameObject().GetComponent<ThirdPersonInput>();
    // The stick the player is wired to comes first; the first live one in the scene is only the
    // fallback.
    Joystick* stick = input && input->joystick ? input->joystick : FindLiveComponent<Joystick>(engine_);
    auto* body = controller->gameObject().GetComponent<Rigidbody>();
    if (!stick || !body) Fail(line, "the player has no joystick or no rigid body to walk with");
    Ref<ThirdPersonController> player(controller);
    Ref<Joystick> held(stick);
    Ref<Rigidbody> walker(body);
    // Counts entries and does not ask about contact, so a trigger the player already stands in
    // does not end the walk at once.
    const size_t entersBefore = body->triggerEnters();
    // The seconds are the last word of both walking commands: words[1] of `walk-to`, words[0] of
    // `walk-to-destination`.
    const long frames = HeadlessDriver::FramesFor(Number(line.words.back()));
    long walked = 0;
    bool entered = false;
    // Each Ref is tested before every step, as the frame just run may have loaded another scene.
    // The frame that enters a trigger is counted: an entry in the very first one reports one frame
    // of walking.
    for (; walked < frames && player && held && walker && !entered; ++walked) {
        const std::optional<glm::vec3> goal = target();
        if (!goal) break;
        held->Hold(StickToward(*player, *goal));
        driver_.Frames(1);
        // If the body was destroyed in that same frame its count can no longer be read, and
        // "entered" stays false.
        entered = walker && walker->triggerEnters() > entersBefore;
    }
    if (held) held->Release();
    nlohmann::ordered_json report = {{"walked", walked * HeadlessDriver::kFrameSeconds}, {"entered", entered}};
    // Left out of the report when the player has not outlived the walk.
    if (player) {
        const glm::vec3 p = player->transform().position();
        report["position"] = {p.x, p.y, p.z};
    }
    Emit(line, report);
}

// Uses the simulated host the program began with, if there is one. Any other host, or none, is
// replaced by one that the runner owns.
FakeHost& ScriptRunner::Host() {
    if (auto* fake = dynamic_cast<FakeHost*>(engine_.host())) return *fake;
    ownHost_ = std::make_unique<FakeHost>(engine_);
    engine_.setHost(ownHost_.get());
    return *ownHost_;
}

void ScriptRunner::Channel(const ScriptLine& line) {
    // A phone answers from now on: only "host-reward" pays, whatever host the program began with.
    if (!ownHost_ || engine_.host() != ownHost_.get()) {
        ownHost_ = std::make_unique<FakeHost>(engine_);
        engine_.setHost(ownHost_.get());
    }
    ownHost_->setChannel(line.words[0]);
    BridgeSettings::UseChannel(line.words[0]);
    // The bridge object may not exist at this point of a script; then there is no flag to clear.
    if (Constant* bridge = Constant::instance.get()) bridge->isTest = false;
}

void ScriptRunner::HostReward(const ScriptLine&) {
    Host().SendRewardSuccess(kRewardNodeObject);
    // Gives the game a frame to act on the message before the next line looks.
    driver_.Frames(1);
}

// A missing object or one without text counts as "not yet" and not as an error, so a wait can
// begin before the label appears. The text must match in full.
bool ScriptRunner::Reads(const std::string& nameOrPath, const std::string& text) {
    GameObject* object = FindLiveObject(engine_, nameOrPath);
    const std::optional<std::string> seen = object ? TextOf(*object) : std::nullopt;
    return seen && *seen == text;
}

void ScriptRunner::UntilText(const ScriptLine& line) {
    RunUntil(line, Number(line.words[1]), [&] { return Reads(line.words[0], line.words[2]); });
}

void ScriptRunner::UntilActive(const ScriptLine& line) {
    RunUntil(line, Number(line.words[1]), [&] {
        GameObject* object = FindLiveObject(engine_, line.words[0]);
        return object && object->activeInHierarchy();
    });
}

void ScriptRunner::TapsUntil(const ScriptLine& line) {
    // Three taps a second, the right button first, then the left, in turn.
    constexpr long kFramesBetweenTaps = 20;
    constexpr const char* kTaps[] = {"IncrementTextButtonRight", "IncrementTextButtonLeft"};
    // Counts the calls since the line began: 0 taps the right button, 20 the left, 40 the right
    // again. At 60 frames a second that makes three taps a second.
    long frame = 0;
    const auto tap = [&] {
        // The result is not looked at: a tap that finds no button to press does not end the line,
        // only the text or the time limit does.
        if (frame % kFramesBetweenTaps == 0) ClickButton(engine_, kTaps[(frame / kFramesBetweenTaps) % 2]);
        ++frame;
    };
    RunUntil(line, Number(line.words[1]), [&] { return Reads(line.words[0], line.words[2]); }, tap);
}

// Tests the goal before each frame, so one that already holds returns after 0 s, with no frame run
// and no tap made. With 0 seconds it is a plain test.
void ScriptRunner::RunUntil(const ScriptLine& line, double seconds, const std::function<bool()>& reached,
                            const std::function<void()>& eachFrame) {
    const long frames = HeadlessDriver::FramesFor(seconds);
    long waited = 0;
    for (; waited < frames && !reached(); ++waited) {
        if (eachFrame) eachFrame();
        driver_.Frames(1);
    }
    const nlohmann::ordered_json seen = {{"waited", waited * HeadlessDriver::kFrameSeconds},
                                         {"gameTime", engine_.time().unscaledTime}};
    // Tested once more because the loop also ends when the time runs out, and the goal may have
    // been reached in the very last frame. Expect throws here, so the report below is written only
    // on success.
    if (!reached()) Expect(line, false, seen);
    Emit(line, seen);
}

void ScriptRunner::ExpectText(const ScriptLine& line) {
    GameObject* object = FindLiveObject(engine_, line.words[0]);
    const std::optional<std::string> text = object ? TextOf(*object) : std::nullopt;
    // When it fails, the report tells a missing object, an object without text and a different
    // text apart.
    Expect(line, text && *text == line.words[1],
           object ? (text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json("no text")) : nlohmann::ordered_json("no such object"));
}

void ScriptRunner::ExpectActive(const ScriptLine& line) {
    GameObject* object = FindLiveObject(engine_, line.words[0]);
    // A destroyed object is simply not active, so `expect-active NAME false` holds for it.
    const bool active = object && object->activeInHierarchy();
    Expect(line, active == (line.words[1] == "true"), active);
}

void ScriptRunner::ExpectState(const ScriptLine& line) {
    const nlohmann::ordered_json fields = GameStateFields(engine_);
    auto field = fields.find(line.words[0]);
    // An unknown field is a mistake in the script, not a value that differs, so it gets its own
    // error.
    if (field == fields.end()) Fail(line, fmt::format("no game-state field \"{}\"", line.words[0]));
    Expect(line, ValueMatches(*field, line.words[1]), *field);
}

void ScriptRunner::ExpectPref(const ScriptLine& line) {
    const nlohmann::ordered_json prefs = SavedPreferences(engine_);
    auto value = prefs.find(line.words[0]);
    const std::string& wanted = line.words[1];
    // A missing key is a result a script may expect, written "-". The same "-" fails when the key
    // exists, whatever its value.
    if (value == prefs.end()) return Expect(line, wanted == "-", "-");
    Expect(line, wanted != "-" && ValueMatches(*value, wanted), *value);
}

void ScriptRunner::ExpectFocus(const ScriptLine& line) {
    const Selectable* focus = engine_.system<UiSystem>().selected();
    // With nothing focused the name seen is "-", the same sign the script writes for it.
    const std::string seen = focus ? focus->gameObject().name() : "-";
    Expect(line, seen == line.words[0], seen);
}

void ScriptRunner::Repeat(const ScriptLine& line) {
    // A count of 0 skips the body. The body goes through RunLines, so its lines get the same
    // checks as any others; the parser's limit on nesting bounds the recursion.
    for (int i = WholeNumber(line.words[0]); i > 0; --i) RunLines(line.body);
}

void ScriptRunner::Print(const ScriptLine& line) {
    GameObject& object = Existing(line, line.words[0]);
    const glm::vec3 p = object.transform().position();
    const std::optional<std::string> text = TextOf(object);
    // An object that shows no text gives null, which differs from a label whose text is empty.
    Emit(line, {{"object", line.words[0]},
                {"active", object.activeInHierarchy()},
                {"text", text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr)},
                {"position", {p.x, p.y, p.z}}});
}

void ScriptRunner::State(const ScriptLine& line) {
    Emit(line, {{"state", GameStateFields(engine_)}, {"prefs", SavedPreferences(engine_)}});
}

void ScriptRunner::Sounds(const ScriptLine& line) {
    HeadlessAudioDevice* device = HeadlessAudioDevice::Of(engine_);
    // Fails where an empty list would pass for silence.
    if (!device) Fail(line, "this run's sound is not recorded");
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    size_t dropped = 0;
    // Takes the records out, so the next `sounds` line tells only what was played after this one.
    for (const auto& r : device->TakeNew(&dropped))
        sounds.push_back({{"object", r.object}, {"clip", r.clip}, {"kind", AudioRequestKindName(r.kind)},
                          {"audible", r.audible}, {"carriedOut", r.carriedOut}});
    Emit(line, WithDropped({{"sounds", sounds}}, dropped));
}

void ScriptRunner::HostCalls(const ScriptLine& line) {
    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    size_t dropped = 0;
    // With another host, or none, nothing is recorded, and the report is an empty list and not a
    // failure.
    if (auto* fake = dynamic_cast<FakeHost*>(engine_.host()))
        for (const auto& call : fake->TakeNew(&dropped)) calls.push_back({{"call", call.name}, {"argument", call.argument}});
    Emit(line, WithDropped({{"host-calls", calls}}, dropped));
}

void ScriptRunner::Controls(const ScriptLine& line) {
    const UiSystem& ui = engine_.system<UiSystem>();
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    // The list keeps the order in which the focus moves, so a script can count the steps to a
    // control.
    for (const ReachableControl& reach : ui.Reachable()) names.push_back(reach.control->gameObject().name());
    const Selectable* focus = ui.selected();
    Emit(line, {{"controls", names}, {"focus", focus ? focus->gameObject().name() : "-"}});
}

void ScriptRunner::LogCommand(const ScriptLine& line) {
    size_t dropped = 0;
    const std::vector<std::string> lines = engine_.log().TakeNew(&dropped);
    Emit(line, WithDropped({{"log", lines}}, dropped));
}

void ScriptRunner::Screenshot(const ScriptLine& line) {
    const std::string& path = line.words[0];
    // No failure, so the same script runs with and without a window. A window that cannot save
    // does stop the run.
    if (!saveFrame_) {
        Emit(line, {{"screenshot", path}, {"saved", false}, {"why", "a headless run has no window"}});
        return;
    }
    if (!saveFrame_(path)) Fail(line, fmt::format("could not save the frame as \"{}\"", path));
    Emit(line, {{"screenshot", path}, {"saved", true}});
}

// Made-up sets for the progress screen, written before the script goes on.
void ScriptRunner::JournalSample(const ScriptLine& line) {
    Journal* journal = JournalOf(engine_);
    if (!journal) Fail(line, "the game keeps no journal");
    // Dated by the journal's own clock, so the sets lie in the past as the journal sees it.
    const std::vector<SetRecord> sets = SampleHistory(journal->clock(), WholeNumber(line.words[0]));
    for (const SetRecord& set : sets) journal->RecordSet(set);
    // The wait comes first: only when the queued sets have been dealt with does keeping() tell
    // whether the journal still stores them.
    if (!journal->WaitUntilIdle(std::chrono::seconds(30)) || !journal->keeping())
        Fail(line, "the journal could not take the sets");
    Emit(line, {{"journal-sample", sets.size()}});
}

}  // namespace kw
