#pragma once
#include <istream>
#include <string>
#include <vector>

namespace kw {

// One command of a play script, with the lines of its block for `repeat`.
struct ScriptLine {
    int line = 0;                    // from 1
    std::string command;
    std::vector<std::string> words;  // the arguments, the free text last for commands that take one
    std::vector<ScriptLine> body;    // repeat: the lines up to its `end`
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    int errorLine = 0;  // 0 when the script is sound
    std::string error;
};

// Reads a whole script: one command a line; a line whose first word starts with
// "#" is a comment, and so is the end of a line from such a word on (except in
// the free text of pref-str, type, expect-text and expect-pref, taken as it is).
// Checks every command's name and arguments before anything runs.
ParsedScript ParseScript(std::istream& in);

}  // namespace kw
