/*
 * Holds the one table of script commands and the two ways to use it: a lookup by name and the text
 * of the help. The parser takes a command's shape from its row, the runner calls the row's method,
 * and the help prints its usage and meaning. The three stay in step only through the row, so a new
 * command needs a row here, a method of ScriptRunner that reads the words in the order of the
 * shape, and, for a new kind of argument, a case in the parser's CheckArgument.
 */
#include "ScriptCommands.h"

#include <fmt/format.h>

#include <algorithm>

#include "ScriptRunner.h"

namespace kw {

// The table is a static local, built at the first call and kept until the program ends. Spans of
// it, and the pointers FindScriptCommand gives out, therefore stay good for as long as anyone
// needs them.
std::span<const ScriptCommand> ScriptCommands() {
    using R = ScriptRunner;
    // A row is name, shape, usage, help, method and, for an `i` argument, its largest value; left
    // out, that is 0 and the parser falls back to the largest int. The row of `frames` ends in
    // 3600 * 60 = 216000, so "frames 216001" is refused before anything runs. The place of a
    // letter in the shape is the index of its word: "ost" puts the object in words[0], the seconds
    // in words[1] and the text in words[2]. A `t` must come last, since it takes the rest of the
    // line. A letter CheckArgument does not know passes unchecked. The order of the rows is the
    // order of the help.
    static const ScriptCommand commands[] = {
        {"launch", "", "", "start as a player does: first scene and launch step", &R::Launch},
        {"scene", "w", "NAME", "jump to scene NAME (the launch step counts as done)", &R::SceneCommand},
        {"level", "l", "N", "set the game state's level number (1 to 10, as --level)", &R::Level},
        {"pref-int", "wn", "KEY N", "set a saved integer", &R::PrefInt},
        {"pref-str", "wt", "KEY TEXT", "set a saved text (the rest of the line)", &R::PrefStr},
        {"wait", "s", "S", "run S seconds of game time", &R::Wait},
        {"frames", "i", "N", "run N frames", &R::FramesCommand, script_bounds::kMostFrames},
        {"wait-writes", "", "", "wait, in real time, until selfies are written, pictures and music files read and the journal has answered", &R::WaitWrites},
        {"click", "o", "NAME", "press and release that button", &R::Click},
        {"tap", "o", "NAME", "a finger down and up on the middle of that object on the screen (whatever is there takes it)",
         &R::TapCommand},
        {"type", "ot", "NAME TEXT", "replace that input field's text (the rest of the line)", &R::Type},
        {"key", "k", "KEY", "a key down for one frame", &R::KeyCommand},
        {"hold", "ks", "KEY S", "a key held S seconds", &R::Hold},
        {"press", "k", "KEY", "a key goes down and stays held until released", &R::Press},
        {"release", "k", "KEY", "a pressed key goes up", &R::Release},
        {"stick", "ffs", "X Y S", "hold the joystick at (X, Y) for S seconds", &R::Stick},
        {"pad", "p", "BUTTON", "press and release a game-controller button (below)", &R::Pad},
        {"pad-hold", "ps", "BUTTON S", "hold that pad button S seconds", &R::PadHold},
        {"pad-stick", "ffs", "X Y S", "hold the pad's left stick at (X, Y) for S seconds", &R::PadStick},
        {"motion", "w", "FILE",
         "play a motion recording (t_seconds,ax,ay,az,gx,gy,gz) into the game as a controller's sensors, in game time; "
         "returns after its last sample",
         &R::Motion},
        {"hover", "o", "NAME", "the mouse rests over that object (no press)", &R::Hover},
        {"walk-to", "os", "NAME S", "steer toward NAME until a trigger is entered, or S seconds", &R::WalkTo},
        {"walk-to-destination", "s", "S", "the same toward the navigation aid's destination", &R::WalkToDestination},
        {"channel", "w", "NAME", "a simulated host answers with channel NAME", &R::Channel},
        {"host-reward", "", "", "the host sends \"RewardSuccess\"", &R::HostReward},
        {"journal-sample", "i", "DAYS",
         "write a made-up history of sets over the last DAYS days into the journal (for pictures and trials: the sets are "
         "stored like the player's own)",
         &R::JournalSample, script_bounds::kMostJournalDays},
        {"until-text", "ost", "NAME S TEXT",
         "run until that label reads TEXT, at most S seconds (fails after); tells the game time since the launch",
         &R::UntilText},
        {"taps-until", "ost", "NAME S TEXT",
         "tap the station's two TAP buttons in turn, three taps a second, until that label reads TEXT, at most S seconds "
         "(fails after); tells the game time",
         &R::TapsUntil},
        {"until-active", "os", "NAME S", "run until that object is active, at most S seconds (fails after); tells the game time",
         &R::UntilActive},
        {"expect-text", "ot", "NAME TEXT", "check a label's text", &R::ExpectText},
        {"expect-active", "ob", "NAME true|false", "check whether it is active (a destroyed object is not)", &R::ExpectActive},
        {"expect-state", "ww", "FIELD VALUE", "scene, timeScale, or a game-state field (levelNo, ...)", &R::ExpectState},
        {"expect-pref", "wt", "KEY VALUE", "check a saved preference (- for a missing key)", &R::ExpectPref},
        {"expect-focus", "w", "NAME", "check the name of the focused control (- for none)", &R::ExpectFocus},
        {"repeat", "i", "N", "run the lines up to its end N times", &R::Repeat, script_bounds::kMostRepeats},
        {"end", "", "", "closes the block of the last open repeat", nullptr},
        {"print", "o", "NAME", "the object's activity, text and position", &R::Print},
        {"state", "", "", "the scene, the time scale, the game state and the preferences", &R::State},
        {"sounds", "", "", "what was played since the last call", &R::Sounds},
        {"host-calls", "", "", "what was asked of the host since the last call", &R::HostCalls},
        {"controls", "", "", "the controls the player can reach, in focus order", &R::Controls},
        {"log", "", "", "what was logged since the last call (sounds, host-calls and log keep a long "
                        "run's newest; \"dropped\" counts those that went untaken)", &R::LogCommand},
        {"screenshot", "w", "FILE", "in a window, save the frame as PNG (headless: not saved)", &R::Screenshot},
        {"watch", "", "", "from here on, stop at the first line after which the game is no longer a game "
                          "(stuck, an unplayable level, saved values out of range, a text in the other language, "
                          "memory growth)", &R::WatchCommand},
        {"watch-layout", "", "", "watch, and hold the screen on show to the layout check too, once every 240 frames at "
                                 "the first line after which nothing on the canvases moves", &R::WatchLayout},
    };
    return commands;
}

// Compares whole names, case included, and gives the first match, so a second row of the same name
// would never be reached. The empty name finds nothing.
const ScriptCommand* FindScriptCommand(std::string_view name) {
    const auto commands = ScriptCommands();
    const auto found = std::find_if(commands.begin(), commands.end(), [name](const ScriptCommand& c) { return c.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

std::string ScriptCommandsHelp() {
    // Width of the column that holds the call; with the two blanks before it, every explanation
    // starts at the same place.
    constexpr size_t kColumn = 25;
    std::string help;
    for (const ScriptCommand& c : ScriptCommands()) {
        // A command without arguments is written without the blank that would part it from them.
        const std::string call = c.usage.empty() ? std::string(c.name) : fmt::format("{} {}", c.name, c.usage);
        // Strictly less, so at least one blank is left before the explanation. "hold KEY S" has 10
        // characters and is padded with 15 more; "expect-active NAME true|false" has 29, so it
        // gets a line to itself and an empty padded column pushes its explanation into place on
        // the next.
        if (call.size() < kColumn) help += fmt::format("  {:<{}}{}\n", call, kColumn, c.does);
        else help += fmt::format("  {}\n  {:<{}}{}\n", call, "", kColumn, c.does);
    }
    return help;
}

}  // namespace kw
