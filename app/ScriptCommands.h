#pragma once
#include <span>
#include <string>
#include <string_view>

namespace kw {

class ScriptRunner;
struct ScriptLine;

// One command of the play scripts. The one table of them below is where the
// parser finds what a command takes, the runner what it does, and --help what
// to say about it.
struct ScriptCommand {
    std::string_view name;
    // What it takes, one letter an argument: w a word, o the name or path of an
    // object, i a whole number from 0 to `most`, n a signed whole number, l a
    // level of the game (the rule --level has), f a stick's axis (a number from
    // -1 to 1), s seconds (0 to the bound of one wait), k a key name, p a pad
    // button's name, b true or false, and t the rest of the line as free text.
    std::string_view shape;
    std::string_view usage;  // the arguments as the help writes them
    std::string_view does;
    // Null for `end`, which only closes the block that `repeat` opened.
    void (ScriptRunner::*run)(const ScriptLine&);
    long most = 0;  // the largest its `i` argument may be
};

std::span<const ScriptCommand> ScriptCommands();
// The command of that name, or null.
const ScriptCommand* FindScriptCommand(std::string_view name);
// The help's list of commands, one line each (two where a line would be too long).
std::string ScriptCommandsHelp();

}  // namespace kw
