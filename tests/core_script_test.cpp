/*
 * Checks how script text and command-line arguments are parsed, then plays scripts against small
 * scenes built here. Playing takes one path: text goes through ParseScript, its lines through
 * ScriptRunner on the fixture's engine, and the JSON lines printed come back in `output` beside an
 * exit status. The scenes use real buttons, fields, joysticks and colliders, so a script command
 * has to work them as a player would. The engine outlives a single call of Play, so a later script
 * in the same test finds the scene, preferences and game state the earlier one left. A scene must
 * be registered before a script names it.
 */
#include "CoreTestSupport.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"

namespace kw::testing {
namespace {

using nlohmann::json;

// ---- The script's text ----

TEST(ScriptParser, ReadsCommandsArgumentsFreeTextCommentsAndBlocks) {
    std::istringstream in(
        "# a whole-line comment\n"
        "\n"
        "  launch   # a trailing comment\n"
        "type userInputPannel/#0   Zhang  Wei # not a comment\r\n"
        "repeat 2\n"
        "  repeat 3\n"
        "    click IncrementTextButtonRight\n"
        "  end\n"
        "  wait 0.5\n"
        "end\n"
        "expect-text CounterIncrementText \n");
    const ParsedScript script = ParseScript(in);
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.lines.size(), 4u);
    EXPECT_EQ(script.lines[0].command, "launch");
    EXPECT_EQ(script.lines[0].line, 3);
    // The last argument is free text: the double space and the # inside it stay, while the spaces
    // before it and the carriage return after it go.
    EXPECT_EQ(script.lines[1].words, (std::vector<std::string>{"userInputPannel/#0", "Zhang  Wei # not a comment"}));
    const ScriptLine& outer = script.lines[2];
    ASSERT_EQ(outer.body.size(), 2u);
    ASSERT_EQ(outer.body[0].body.size(), 1u);
    EXPECT_EQ(outer.body[0].body[0].words[0], "IncrementTextButtonRight");
    EXPECT_EQ(outer.body[0].body[0].line, 7);
    EXPECT_EQ(outer.body[1].command, "wait");
    // A bare space after the name counts as an empty expected text. Without this a script could
    // not check that a label is blank.
    EXPECT_EQ(script.lines[3].words, (std::vector<std::string>{"CounterIncrementText", ""}));
}

TEST(ScriptParser, RefusesABadLineBeforeAnythingRuns) {
    struct Case { const char* text; int line; const char* says; };
    // A block error points at the line that opened or closed it: a repeat left open is reported
    // where it began, a stray end where it stands. 99999999999 does not fit a 32-bit int and must
    // still give the level message, while 2147483647 does fit, so only the range check can refuse
    // it.
    const Case cases[] = {
        {"launch\njump GamePlay\n", 2, "unknown command"},
        {"wait\n", 1, "takes 1 argument"},
        {"wait soon\n", 1, "seconds"},
        {"wait -1\n", 1, "seconds"},
        {"frames 2.5\n", 1, "whole number"},
        {"click a b\n", 1, "takes 1 argument"},
        {"key f13\n", 1, "not a key"},
        {"pad select\n", 1, "not a pad button"},
        {"pad-hold a\n", 1, "takes 2 argument"},
        {"expect-active panel yes\n", 1, "true nor false"},
        {"stick 1 nan 2\n", 1, "not a number"},
        {"repeat 2\nlaunch\n", 1, "repeat without end"},
        {"launch\nend\n", 2, "end without repeat"},
        {"level 99999999999\n", 1, "not a level from 1 to 10"},
        // The levels --level takes, and no others.
        {"level -1\n", 1, "level: \"-1\" is not a level from 1 to 10"},
        {"level 0\n", 1, "not a level from 1 to 10"},
        {"level 11\n", 1, "not a level from 1 to 10"},
        {"level 2147483647\n", 1, "not a level from 1 to 10"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const ParsedScript script = ParseScript(in);
        // On failure the parser gives one line number and one message. The message is searched for
        // a fragment, so the rest of its wording may change freely.
        EXPECT_EQ(script.errorLine, c.line) << c.text;
        EXPECT_NE(script.error.find(c.says), std::string::npos) << c.text << " said: " << script.error;
    }
}

TEST(ScriptParser, TakesTheFirstAndTheLastLevel) {
    // Pairs with the refusals of 0 and 11 above, so a limit that moves by one either way fails a
    // test.
    std::istringstream in("level 1\nlevel 10\n");
    EXPECT_EQ(ParseScript(in).error, "");
}

// ---- The command line ----

TEST(CommandLine, ReadsEveryOption) {
    // Options that exclude each other cannot share a call. --level rules out --scene, and
    // --screenshot rules out --headless, so those two are read in the second call below.
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--data-dir", "/tmp/kw", "--fresh-data", "--window", "800x600", "--fullscreen", "--frames", "30",
         "--screenshot", "shot.png", "--level", "3", "--channel", "huawei", "--lang", "en", "--host", "sim", "--music-dir", "/music"});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/kw"));
    EXPECT_TRUE(o.freshData);
    EXPECT_EQ(o.window, glm::ivec2(800, 600));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.channel, "huawei");
    EXPECT_EQ(o.lang, "en");
    EXPECT_EQ(o.host, HostChoice::Sim);
    EXPECT_EQ(o.musicDir, std::filesystem::path("/music"));
    const ParsedCommandLine script = ParseCommandLine({"--headless", "--script", "-", "--scene", "MainMenu"});
    EXPECT_EQ(script.error, "");
    EXPECT_TRUE(script.options.headless);
    EXPECT_EQ(script.options.script, "-");
    EXPECT_EQ(script.options.scene, "MainMenu");
}

// The layout check is one of the monkey's rules unless it is left out; the old
// flag that asked for it still reads.
TEST(CommandLine, TheMonkeyChecksLayoutsUnlessToldNot) {
    struct Case { std::vector<std::string> args; bool checks; };
    // The first row fixes the default: --monkey with no layout flag already checks. The second
    // shows that the old flag changes nothing, and the third is the one way to turn the check off.
    const Case cases[] = {
        {{"--monkey", "3"}, true},
        {{"--monkey", "3", "--check-layout"}, true},
        {{"--monkey", "3", "--no-check-layout"}, false},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        ASSERT_EQ(parsed.error, "") << c.args.back();
        EXPECT_EQ(parsed.options.checkLayout, c.checks) << c.args.back();
    }
}

TEST(CommandLine, TakesANameOfBytesThatAreNotUtf8) {
    // A file name may hold any byte but a control character.
    const ParsedCommandLine parsed = ParseCommandLine({"--export-journal", "sets\xff\x85.csv", "--channel", "\xe4\xb8\xad"});
    EXPECT_EQ(parsed.error, "");
    // \xff occurs nowhere in UTF-8 and \x85 alone is a stray continuation byte, yet both come
    // through unchanged. Only the encoded control character, \xc2\x85, is refused in the test
    // below.
    EXPECT_EQ(parsed.options.exportJournal, "sets\xff\x85.csv");
}

TEST(CommandLine, SaysWhatIsWrongWithBadArguments) {
    struct Case { std::vector<std::string> args; const char* says; };
    // Control characters are quoted back as visible escapes, such as \x1b for the escape byte, so
    // the message cannot itself drive a terminal or break a line. "0x600" is read as width 0 by
    // height 600 and fails as an empty window. The last rows are pairs that conflict, or flags
    // that mean nothing without --monkey.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"--data-dir"}, "--data-dir wants a value"},
        {{"--window", "800"}, "--window wants"},
        {{"--window", "0x600"}, "--window wants"},
        {{"--window", "800x600x2"}, "--window wants"},
        {{"--frames", "-3"}, "--frames wants"},
        {{"--level", "0"}, "--level wants a level from 1 to 10"},
        {{"--level", "11"}, "--level wants"},
        // A name of a file, folder or channel holds no control character, whichever option gives it.
        {{"--channel", "hw\x1b[2J"}, "--channel \"hw\\x1b[2J\" holds a line break or another control character"},
        {{"--export-journal", "sets\n.csv"}, "--export-journal \"sets\\x0a.csv\" holds a line break"},
        {{"--script", "play\x7f.kws"}, "--script \"play\\x7f.kws\" holds a line break"},
        {{"--screenshot", "shot\t.png"}, "--screenshot \"shot\\x09.png\" holds a line break"},
        {{"--music-dir", "music\xc2\x85"}, "--music-dir \"music\\x85\" holds a line break"},
        {{"--data-dir", "saves\rfolder"}, "--data-dir \"saves\\x0dfolder\" holds a line break"},
        {{"--host", "phone"}, "--host wants sim or none"},
        {{"--lang", "fr"}, "--lang wants en or zh, not \"fr\""},
        {{"--lang", "EN"}, "--lang wants en or zh"},
        {{"--scene", "MainMenu", "--level", "2"}, "give one"},
        {{"--headless", "--script", "play.kws", "--screenshot", "a.png"}, "needs a window"},
        {{"--headless", "--screenshot", "a.png"}, "needs a window"},
        {{"--no-check-layout"}, "give --monkey SEED"},
        {{"--check-layout"}, "give --monkey SEED"},
        {{"--monkey", "3", "--check-layout", "--no-check-layout"}, "give one"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.args[0] << " said: \"" << parsed.error << "\"";
    }
}

// ---- Playing a script on a small scene ----

// Counts presses of "k" and follows the joystick, as a player's script would read them.
class InputWatcher : public Component {
public:
    void Update() override {
        // GetKeyDown is true only in the frame the key goes down, so this counts presses. GetKey
        // on the next line is true for as long as it is held, so that one counts frames.
        if (engine().input().GetKeyDown(LetterKey('k'))) ++presses;
        if (engine().input().GetKey(Key::Escape)) ++escapeFrames;
        // Overwritten every frame, so it shows the axes of the last frame that ran; after a
        // release, one more frame must run before it reads zero.
        if (stick) lastAxes = stick->axes();
    }
    Joystick* stick = nullptr;
    int presses = 0;
    int escapeFrames = 0;
    glm::vec2 lastAxes{0.0f};
};

GameObject& Widget(Scene& s, const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size) {
    GameObject& object = s.CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors on the parent's origin the widget does not stretch: sizeDelta is its whole
    // size and the position is an offset from that origin. A child's position is therefore
    // relative to its parent, as with the label at {100, 50} inside the 200 by 100 button.
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.sizeDelta = size;
    rect.setAnchoredPosition(centre);
    return object;
}

// A canvas with a button that counts its clicks into a label and shows a panel,
// a name field, a joystick, and the input watcher.
void BuildCounterScene(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = Widget(s, "donePanel", canvas, {1000, 600}, {200, 100});
    panel.AddComponent<Image>();
    // Starts hidden, so that scripts can check an object that exists but is inactive, and see it
    // change.
    panel.SetActive(false);
    Text& label = Widget(s, "CounterText", canvas, {640, 600}, {200, 60}).AddComponent<Text>();
    // Has to be a number from the start, because the click listener passes it to std::stoi, which
    // throws on empty text.
    label.text = "0";
    GameObject& buttonObject = Widget(s, "Increment_OnClick", canvas, {640, 360}, {200, 100});
    Button& button = buttonObject.AddComponent<Button>();
    button.targetGraphic = &buttonObject.AddComponent<Image>();
    // The caption sits on a child object. `expect-text Increment_OnClick More` names the button
    // and still has to find this text.
    Widget(s, "label", buttonObject, {100, 50}, {200, 100}).AddComponent<Text>().text = "More";
    // Label and panel are captured by reference; they belong to the same scene as the button that
    // holds the listener.
    button.onClick.AddListener([&label, &panel] {
        label.text = std::to_string(std::stoi(label.text) + 1);
        // Only the step from 2 to 3 shows the panel. Later clicks neither hide it nor show it
        // again.
        if (label.text == "3") panel.SetActive(true);
    });
    GameObject& fieldObject = Widget(s, "nameField", canvas, {300, 200}, {300, 60});
    fieldObject.AddComponent<Image>();
    InputField& field = fieldObject.AddComponent<InputField>();
    // The content type makes the field capitalize each word as it is typed: "zhang wei" ends up as
    // "Zhang Wei".
    field.contentType = ContentType::Name;
    GameObject& stickObject = Widget(s, "joystick", canvas, {150, 150}, {200, 200});
    stickObject.AddComponent<Image>();
    Joystick& stick = stickObject.AddComponent<Joystick>();
    s.CreateObject("watcher").AddComponent<InputWatcher>().stick = &stick;
}

class ScriptPlay : public EngineTest {
protected:
    // Registers the scenes on the fixture's first engine; a test that calls Make gets a new engine
    // and has to register its own. The level is a static that outlives the engine, so it is set
    // back to 1 lest a `level` command in one test show up in the next.
    ScriptPlay() {
        e().RegisterScene("Counter", BuildCounterScene);
        e().RegisterScene(FirstSceneName(), [](Scene& s) { s.CreateObject("firstSceneMarker"); });
        e().OnFirstSceneLoaded([this](Engine&) { ++launchSteps; });
        GameConstants::levelNo = 1;
    }

    // Plays `text`; the JSON lines it printed are in `output`.
    int Play(const std::string& text) {
        std::istringstream in(text);
        const ParsedScript script = ParseScript(in);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function returning int. After a parse error the test is marked
        // failed and the run still goes ahead with the lines there are.
        EXPECT_EQ(script.error, "") << "line " << script.errorLine;
        std::ostringstream out;
        // A new runner each time, on the same engine. The status is 0 when the script ran through
        // or the game quit during it, and 1 when a line failed.
        const int status = ScriptRunner(e(), out).Run(script.lines);
        // Cleared so that indices into `output` count from the start of the latest run.
        output.clear();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // The `false` turns parse exceptions off: a bad line gives a discarded value, which
            // the next check reports along with the text.
            json parsed = json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
            output.push_back(parsed);
        }
        return status;
    }
    // Needs a scene from BuildCounterScene to be active; with no watcher in it, Find gives nothing
    // to dereference.
    InputWatcher& watcher() { return *e().Find("watcher")->GetComponent<InputWatcher>(); }
    // A scene of one button, `button`, that runs `onClick` when pressed.
    void RegisterOneButtonScene(const std::string& scene, const std::string& button, std::function<void()> onClick) {
        // Name and callback are captured by copy because the scene is built later, when a script
        // loads it, and by then the arguments of this call are gone.
        e().RegisterScene(scene, [button, onClick](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& object = Widget(s, button, canvas, {640, 360}, {200, 100});
            object.AddComponent<Image>();
            object.AddComponent<Button>().onClick.AddListener(onClick);
        });
    }

    // The last entry tells how the run ended: done, quit, or the line that failed. What a command
    // such as `print` reported comes before it.
    std::vector<json> output;
    int launchSteps = 0;
};

TEST_F(ScriptPlay, ClicksTypesAndChecksThroughTheRealWidgets) {
    const int status = Play(
        "scene Counter\n"
        "expect-state scene Counter\n"
        "expect-active donePanel false\n"
        "repeat 3\n"
        "  click Increment_OnClick\n"
        "end\n"
        "expect-text CounterText 3\n"
        "expect-active donePanel true\n"
        "expect-text Increment_OnClick More\n"
        "type nameField zhang wei\n"
        "expect-text nameField Zhang Wei\n"
        "print CounterText\n");
    ASSERT_EQ(status, 0) << output.back().dump();
    // The closing "done" line comes last, so the result of `print` is the one before it.
    const json& printed = output.at(output.size() - 2);
    EXPECT_EQ(printed["object"], "CounterText");
    EXPECT_EQ(printed["text"], "3");
    EXPECT_EQ(printed["active"], true);
    EXPECT_EQ(printed["position"].size(), 3u);
    EXPECT_EQ(output.back()["done"], true);
    EXPECT_EQ(launchSteps, 0) << "a jump to a scene counts the launch step as done";
}

TEST_F(ScriptPlay, StopsAtTheFirstExpectThatFailsWithItsLineAndWhatWasSeen) {
    const int status = Play(
        "scene Counter\n"
        "click Increment_OnClick\n"
        "expect-text CounterText 2\n"
        "pref-int reached 1\n");
    EXPECT_EQ(status, 1);
    const json& failure = output.back();
    EXPECT_EQ(failure["line"], 3);
    EXPECT_EQ(failure["ok"], false);
    // One click took the label from 0 to 1 while the script asked for 2, so the report shows the
    // text found, not the text wanted.
    EXPECT_EQ(failure["seen"], "1");
    // Runs one more frame before looking, so that anything the fourth line had set in motion would
    // show.
    Frames(1);
    EXPECT_FALSE(e().prefs().HasKey("reached")) << "a line after the failure ran";
}

// Destroys its object as soon as the scene has started.
class SelfDestroyer : public Component {
public:
    // The object has then carried its name once and is gone, which the script must tell apart from
    // a name that was never used.
    void Start() override { engine().Destroy(gameObject()); }
};

TEST_F(ScriptPlay, ANameNoObjectEverCarriedIsAnErrorForEveryCommandAGoneObjectReadsAsInactive) {
    struct Case { const char* line; int status; const char* says; };
    const Case cases[] = {
        // Never carried: a misspelt name fails whatever the command.
        {"expect-active noSuchThing false", 1, "has ever been named \"noSuchThing\""},
        {"expect-active Canvas/noSuchThing false", 1, "has ever been named \"noSuchThing\""},
        {"expect-text noSuchThing 0", 1, "has ever been named"},
        {"print noSuchThing", 1, "has ever been named"},
        {"click noSuchThing", 1, "has ever been named"},
        {"type noSuchThing hello", 1, "has ever been named"},
        {"walk-to noSuchThing 1", 1, "has ever been named"},
        // Destroyed, or nothing at a position: not active, and no object for the rest.
        {"expect-active gone false", 0, ""},
        {"expect-active Canvas/#9 false", 0, ""},
        {"expect-active gone true", 1, "\"seen\":false"},
        {"expect-text gone 0", 1, "no such object"},
        {"print gone", 1, "no live object \"gone\""},
        {"click gone", 1, "no active, interactable button"},
        // Other mistakes.
        {"click CounterText", 1, "no active, interactable button"},  // a label is no button
        {"expect-state noSuchField 1", 1, "no game-state field"},
        {"scene NoSuchScene", 1, "no scene"},
    };
    for (const Case& c : cases) {
        // Each case starts on a new engine, which has no scenes yet, so "Gone" is registered again
        // every time round.
        Make();
        e().RegisterScene("Gone", [](Scene& s) {
            BuildCounterScene(s);
            s.CreateObject("gone").AddComponent<SelfDestroyer>();
        });
        EXPECT_EQ(Play(std::string("scene Gone\n") + c.line + "\n"), c.status) << c.line;
        if (c.status == 1) {
            EXPECT_EQ(output.back()["line"], 2) << c.line;
            EXPECT_EQ(output.back()["ok"], false) << c.line;
            // A failed expect may carry no "error", only what was seen, so the whole JSON line is
            // searched instead. The raw error comes first because dump would escape the quotes
            // around a name, and the fragments with plain quotes would not match.
            const std::string said = output.back().value("error", output.back().dump());
            EXPECT_NE(said.find(c.says), std::string::npos) << c.line << " said " << said;
        }
    }
}

TEST_F(ScriptPlay, LaunchRunsTheFirstSceneAndItsLaunchStepOnce) {
    ASSERT_EQ(Play("launch\nexpect-active firstSceneMarker true\n"), 0) << output.back().dump();
    // `launch` runs the launch step, whereas `scene` in the earlier test left this count at 0.
    EXPECT_EQ(launchSteps, 1);
    EXPECT_EQ(e().activeSceneName(), FirstSceneName());
}

TEST_F(ScriptPlay, WaitsKeysAndTheStickRunTheGameClock) {
    // Seconds become frames at 60 to the second: `wait 2` is 120 frames, half a second of Escape
    // is 30 and a quarter second of steering is 15.
    const int status = Play(
        "scene Counter\n"
        "wait 2\n"
        "frames 30\n"
        "key k\n"
        "key k\n"
        "hold escape 0.5\n"
        "stick 0.5 -1 0.25\n");
    ASSERT_EQ(status, 0) << output.back().dump();
    // One frame for the scene, 120 for the wait, 30, two keys of one frame, 30 held, 15 steering.
    EXPECT_EQ(e().time().frameCount, 1 + 120 + 30 + 2 + 30 + 15);
    // GetKeyDown fires again only if the key went up in between, so each `key` must release what
    // it pressed.
    EXPECT_EQ(watcher().presses, 2) << "the same key pressed twice in a row";
    EXPECT_EQ(watcher().escapeFrames, 30);
    // Both axes arrive as written, although (0.5, -1) is longer than 1: the script's stick is not
    // cut down to the unit circle.
    EXPECT_EQ(watcher().lastAxes, glm::vec2(0.5f, -1.0f));
    Frames(1);
    EXPECT_EQ(watcher().lastAxes, glm::vec2(0.0f)) << "the stick is let go after its seconds";
}

TEST_F(ScriptPlay, SetsAndChecksPreferencesAndTheGameState) {
    // A lone dash in expect-pref means that the key must not exist. The `frames 1` gives the
    // engine a frame in which to save what was set.
    const int status = Play(
        "scene Counter\n"
        "pref-int cash 1500\n"
        "pref-str PlayerName Zhang Wei\n"
        "level 4\n"
        "frames 1\n"
        "expect-pref cash 1500\n"
        "expect-pref PlayerName Zhang Wei\n"
        "expect-pref unlocklevel -\n"
        "expect-state levelNo 4\n"
        "expect-state timeScale 1\n"
        "expect-state isGameOver false\n"
        "state\n");
    ASSERT_EQ(status, 0) << output.back().dump();
    const json& state = output.at(output.size() - 2);
    EXPECT_EQ(state["prefs"]["cash"], 1500);
    EXPECT_EQ(state["state"]["levelNo"], 4);
    EXPECT_EQ(state["state"]["scene"], "Counter");
    // What the script set was saved by the frame after it.
    e().prefs().WaitUntilWritten();
    // A second Preferences object reads the file afresh, so this checks what reached the disk and
    // not what the engine holds in memory.
    EXPECT_EQ(Preferences(dataDir / "preferences.json", e().log()).GetString("PlayerName"), "Zhang Wei");
    // The engine is still the same, so cash is still 1500. Both a wrong value and a dash for a key
    // that exists must fail.
    EXPECT_EQ(Play("expect-pref cash 1499\n"), 1);
    EXPECT_EQ(output.back()["seen"], 1500);
    EXPECT_EQ(Play("expect-pref cash -\n"), 1);
}

TEST_F(ScriptPlay, ReadsTheLogAndTheSoundsSinceTheLastAsk) {
    e().log().Write("before");
    ASSERT_EQ(Play("log\nlog\nsounds\n"), 0);
    // A line logged before the script began still counts as new at the first ask. That ask uses it
    // up, so the second gets an empty array, not a missing one.
    EXPECT_EQ(output[0]["log"], json::array({"before"}));
    EXPECT_EQ(output[1]["log"], json::array());
    EXPECT_TRUE(output[2]["sounds"].is_array());
}

// A player with a joystick and a camera that looks along +x, so that walking
// toward a thing needs the camera-relative axes; a bench's trigger to walk into.
void BuildWalkScene(Scene& s) {
    GameObject& camera = s.CreateObject("camera");
    camera.AddComponent<Camera>().isMain = true;
    camera.transform().localPosition = {0, 5, -5};
    // The quarter turn is what gives the walking tests their point: were the camera facing along
    // +z, steering that ignored it would reach the bench just the same.
    camera.transform().setEulerAngles({20, 90, 0});
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& stickObject = Widget(s, "joystick", canvas, {150, 150}, {200, 200});
    stickObject.AddComponent<Image>();
    Joystick& stick = stickObject.AddComponent<Joystick>();
    GameObject& player = s.CreateObject("player");
    player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    player.AddComponent<Rigidbody>();
    player.AddComponent<ThirdPersonInput>().joystick = &stick;
    player.AddComponent<ThirdPersonController>();
    GameObject& bench = s.CreateObject("bench");
    // Seen from above, the bench is 5 m from the player's start at the origin: 4 along x and 3
    // along z.
    bench.transform().localPosition = {-4, 1, 3};
    auto& trigger = bench.AddComponent<BoxCollider>();
    // A trigger reports the player coming in without blocking the way, and walk-to uses that to
    // know it has arrived.
    trigger.isTrigger = true;
    trigger.size = {1, 2, 1};
    // Has no collider, so a walk toward it can only end by running out of time.
    s.CreateObject("farAway").transform().localPosition = {100, 0, 0};
    // The navigation aid, switched off as the gym keeps it until a level's objective is read.
    auto& guide = s.CreateObject("guide").AddComponent<IntelligentDistanceCalculator>();
    guide.targetDestination = &bench.transform();
    // walk-to-destination must read the target even though the component is disabled.
    guide.setEnabled(false);
}

TEST_F(ScriptPlay, WalkToSteersThePlayerIntoTheTriggerRelativeToTheCamera) {
    e().RegisterScene("Walk", BuildWalkScene);
    ASSERT_EQ(Play("scene Walk\nwalk-to bench 10\n"), 0) << output.back().dump();
    const json& walk = output.at(0);
    EXPECT_EQ(walk["entered"], true);
    // 5 m at 3 m/s takes about 1.7 s, so the limit allows for getting up to speed but not for a
    // detour.
    EXPECT_LT(walk["walked"].get<double>(), 3.0) << "5 m at 3 m/s, straight";
    const glm::vec3 at = e().Find("player")->transform().position();
    // Measured on the ground plane. Entry comes when the capsule touches the trigger's edge, short
    // of the bench's centre, hence the 1.5 m.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-4, 3)), 1.5f);

    ASSERT_EQ(Play("walk-to farAway 1\n"), 0) << output.back().dump();
    // Running out of time is a result and not a failure: the status is 0, `entered` is false, and
    // `walked` is the full second allowed.
    EXPECT_EQ(output.at(0)["entered"], false);
    EXPECT_NEAR(output.at(0)["walked"].get<double>(), 1.0, 1e-6);
    const glm::vec3 later = e().Find("player")->transform().position();
    EXPECT_GT(later.x - at.x, 2.0f) << "it walked toward +x for its second";
    Frames(30);
    EXPECT_EQ(e().Find("player")->transform().position(), later) << "the stick is let go at the end";

    // Unlike a target out of reach, a name no object has carried fails the line.
    EXPECT_EQ(Play("walk-to nowhere 1\n"), 1);
}

TEST_F(ScriptPlay, WalkToDestinationFollowsTheNavigationAid) {
    e().RegisterScene("Walk", BuildWalkScene);
    ASSERT_EQ(Play("scene Walk\nwalk-to-destination 10\n"), 0) << output.back().dump();
    EXPECT_EQ(output.at(0)["entered"], true);
    // The scene is still loaded from the first run, so clearing the target leaves an aid that
    // exists but points nowhere, and that must be an error.
    e().Find("guide")->GetComponent<IntelligentDistanceCalculator>()->targetDestination = nullptr;
    EXPECT_EQ(Play("walk-to-destination 10\n"), 1);
    EXPECT_EQ(output.back()["error"], "the navigation aid has no destination");
}

// Asks the bridge for the channel and a rewarded video when "v" goes down.
class VideoAsker : public Component {
public:
    void Update() override {
        if (!engine().input().GetKeyDown(LetterKey('v')) || !Constant::instance) return;
        engine().prefs().SetString("channelSeen", Constant::instance->getChannel());
        // The callback runs only when the reward arrives, some time after the key press, and uses
        // `this`, so the asker must still be alive then. It adds one each time, so a reward
        // delivered twice would read 2.
        Constant::instance->openVideo([this] { engine().prefs().SetInt("rewarded", engine().prefs().GetInt("rewarded") + 1); });
    }
};

TEST_F(ScriptPlay, AFakeHostAnswersTheChannelRecordsTheCallsAndSendsTheReward) {
    e().RegisterScene("Host", [](Scene& s) {
        // Sets up the bridge that the asker reaches through Constant::instance; while that is null
        // the asker does nothing.
        EnsureBridge(s.engine());
        s.CreateObject("asker").AddComponent<VideoAsker>();
    });
    // The channel is set before the key press that reads it. `rewarded` must be absent until
    // host-reward, and no `frames` line follows that command, so it has to see the reward
    // delivered itself. Asking for host-calls empties the record, so the second ask gives none.
    const int status = Play(
        "scene Host\n"
        "channel huawei\n"
        "key v\n"
        "host-calls\n"
        "host-calls\n"
        "frames 1\n"
        "expect-pref channelSeen huawei\n"
        "expect-pref rewarded -\n"
        "host-reward\n"
        "expect-pref rewarded 1\n");
    ASSERT_EQ(status, 0) << output.back().dump();
    EXPECT_EQ(output.at(0)["host-calls"],
              json::parse(R"([{"call":"getChannel","argument":""},{"call":"openVideo","argument":""}])"));
    EXPECT_EQ(output.at(1)["host-calls"], json::array());
}

TEST_F(ScriptPlay, AGameThatQuitsEndsTheScriptAndAnyLineAfterIsAnError) {
    Engine& game = e();
    RegisterOneButtonScene("Quit", "Yes_ExitButton_OnClick", [&game] { game.app().Quit(); });
    ASSERT_EQ(Play("scene Quit\nclick Yes_ExitButton_OnClick\n"), 0) << output.back().dump();
    // Quitting closes the run with "quit" and status 0, so a script can end on the exit button.
    // The engine stays quit, and the next script fails at its first line.
    EXPECT_EQ(output.back()["quit"], true);
    EXPECT_EQ(Play("frames 1\n"), 1);
    EXPECT_EQ(output.back()["line"], 1);
    EXPECT_EQ(output.back()["error"], "the game has quit");
}

// The game's own fault in a nested line: that line's report, and nothing after it runs.
TEST_F(ScriptPlay, AnExceptionFromTheGameEndsTheRunWithTheLineThatRaisedIt) {
    RegisterOneButtonScene("Faulty", "Fault_OnClick", [] { throw std::runtime_error("shader link failed"); });
    EXPECT_EQ(Play("scene Faulty\nrepeat 2\n  frames 1\n  click Fault_OnClick\nend\npref-int reached 1\n"), 1);
    // The click is the fourth line of the text, and the error comes in the first pass of the
    // repeat. Neither the second pass nor the line after the block may run.
    EXPECT_EQ(output.back()["line"], 4);
    EXPECT_EQ(output.back()["ok"], false);
    EXPECT_EQ(output.back()["error"], "an exception escaped: shader link failed");
    EXPECT_FALSE(e().prefs().HasKey("reached"));
}

}  // namespace
}  // namespace kw::testing
