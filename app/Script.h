#pragma once
#include <cstddef>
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

// What one script may ask for, so that no script (a mistyped one, or random
// bytes) can exhaust the stack or the memory, or run for ever.
namespace script_bounds {
constexpr std::size_t kLargestFileBytes = 1 << 20;
constexpr int kDeepestRepeat = 16;
constexpr long kMostRepeats = 100000;                    // one repeat's count
constexpr long kMostSeconds = 3600;                      // one wait, hold, stick or walk
constexpr long kMostFrames = kMostSeconds * 60;          // one frames line
constexpr long kMostJournalDays = 3650;                  // one journal-sample
constexpr long long kMostGameHours = 100;                // the whole script, repeats multiplied
constexpr long long kMostGameFrames = kMostGameHours * 3600 * 60;
constexpr long long kMostLineRuns = 10000000;            // the whole script, repeats multiplied
}  // namespace script_bounds

// Reads a whole script: one command a line; a line whose first word starts with
// "#" is a comment, and so is the end of a line from such a word on (except in
// the free text of pref-str, type, expect-text and expect-pref, taken as it is).
// Checks every command's name and arguments, that the text is UTF-8 without
// control characters (tab and carriage return aside), and that the script keeps
// within the bounds above, before anything runs.
ParsedScript ParseScript(std::istream& in);

}  // namespace kw
