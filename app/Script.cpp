/*
 * Turns the text of a play script into a tree of checked lines, or into the first error with its
 * line number. ParseScript takes the text line by line; ReadLine cuts each into words by the shape
 * its command has in the table, and CheckArgument tests each word. A stack of open blocks sends
 * the lines of a repeat into that repeat's body. Once the blocks are closed, the cost of the whole
 * tree is added up and held to the bounds. The runner converts the words to numbers without
 * checking them again, so a rule loosened here must be made good there.
 */
#include "Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ScriptCommands.h"
#include "ValueRules.h"
#include "engine/HeadlessDriver.h"
#include "engine/Input.h"
#include "engine/Utf8.h"

namespace kw {

namespace {

using namespace script_bounds;

constexpr const char* kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The word must be a number to its last character: "12x" stops at the x and is refused, as are an
// empty word, a leading "+" and a value too large for the type.
bool ReadWhole(const std::string& w, long long& v) {
    const char* end = w.data() + w.size();
    auto [stop, ec] = std::from_chars(w.data(), end, v);
    return ec == std::errc() && stop == end && !w.empty();
}

// from_chars also reads "inf" and "nan" as numbers; the finite test keeps them out of waits and
// stick positions.
bool ReadNumber(const std::string& w, double& v) {
    const char* end = w.data() + w.size();
    auto [stop, ec] = std::from_chars(w.data(), end, v);
    return ec == std::errc() && stop == end && !w.empty() && std::isfinite(v);
}

bool IsWholeNumber(const std::string& w, long long least, long long most) {
    long long v = 0;
    return ReadWhole(w, v) && v >= least && v <= most;
}

bool IsNumber(const std::string& w, double least, double most) {
    double v = 0;
    return ReadNumber(w, v) && v >= least && v <= most;
}

// What is wrong with `word` as an argument of kind `kind` (ScriptCommand::shape), or empty.
std::string CheckArgument(const ScriptCommand& command, char kind, const std::string& word) {
    constexpr long long kIntMost = 2147483647;
    // A row of the table without its own limit gets the largest int, because the runner converts
    // these words with std::stoi.
    const long most = command.most > 0 ? command.most : kIntMost;
    switch (kind) {
        case 'i':
            return IsWholeNumber(word, 0, most) ? "" : fmt::format("{} is not a whole number from 0 to {}", QuotedText(word), most);
        case 'n': return IsWholeNumber(word, -kIntMost, kIntMost) ? "" : fmt::format("{} is not a whole number", QuotedText(word));
        case 'l': {
            long long level = 0;
            return ReadWhole(word, level) && IsLevelNumber(level) ? "" : fmt::format("{} is not {}", QuotedText(word), LevelsWanted());
        }
        case 'f': return IsNumber(word, -1, 1) ? "" : fmt::format("{} is not a number from -1 to 1", QuotedText(word));
        case 's':
            return IsNumber(word, 0, kMostSeconds) ? ""
                                                   : fmt::format("{} is not a number of seconds from 0 to {}", QuotedText(word), kMostSeconds);
        case 'k': return KeyFromName(word) != Key::Unknown ? "" : fmt::format("{} is not a key", QuotedText(word));
        case 'p': return PadButtonFromName(word) != PadButton::Unknown ? "" : fmt::format("{} is not a pad button", QuotedText(word));
        case 'b': return word == "true" || word == "false" ? "" : fmt::format("{} is neither true nor false", QuotedText(word));
        // The kinds w, o and t have no rule that can be checked before the game runs; names of
        // scenes and objects are looked up by the runner.
        default: return "";
    }
}

// What is wrong with the line's bytes: not UTF-8, or a control character in it
// (tab and CR are blanks, which no word holds: a name has the command line's rule).
std::string CheckCharacters(std::string_view text) {
    // The offsets found count from 0, the ones told from 1.
    if (const auto at = FirstMalformedByte(text)) return fmt::format("not UTF-8 text at byte {}", *at + 1);
    if (const auto at = FirstControlCharacter(text, U"\t\r"))
        return fmt::format("a control character ({}) at byte {}", PrintableText(text.substr(*at, ReadUtf8Char(text, *at).length)),
                           *at + 1);
    return "";
}

// Splits one line into the command and its arguments; empty command for a blank or comment line.
std::string ReadLine(const std::string& text, ScriptLine& out) {
    if (std::string why = CheckCharacters(text); !why.empty()) return why;
    // From here on `pos` is the start of the next word or the end of the text. Only this first
    // search can leave it at npos, for a line of nothing but blanks, so that case must be settled
    // before nextWord is called.
    size_t pos = text.find_first_not_of(kBlanks);
    auto nextWord = [&]() {
        const size_t start = pos;
        const size_t stop = text.find_first_of(kBlanks, start);
        pos = stop == std::string::npos ? text.size() : stop;
        std::string word = text.substr(start, pos - start);
        pos = text.find_first_not_of(kBlanks, pos);
        if (pos == std::string::npos) pos = text.size();
        return word;
    };
    if (pos == std::string::npos || text[pos] == '#') return "";
    out.command = nextWord();
    const ScriptCommand* command = FindScriptCommand(out.command);
    if (!command) return fmt::format("unknown command {}", QuotedText(out.command));
    const std::string_view shape = command->shape;
    for (char kind : shape) {
        // Free text ends the line: it keeps any "#" and trailing spaces and loses only the line
        // ending. It may be empty, so a `type NAME` with nothing after the name is sound and
        // clears the field.
        if (kind == 't') {
            std::string rest = text.substr(pos);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
            out.words.push_back(rest);
            pos = text.size();
            break;
        }
        // A comment may start where an argument is due, and then the argument is missing: "hold
        // KEY # 2" has one word of its two.
        if (pos >= text.size() || text[pos] == '#')
            return fmt::format("{} takes {} argument(s)", out.command, shape.size());
        out.words.push_back(nextWord());
        if (std::string why = CheckArgument(*command, kind, out.words.back()); !why.empty()) return out.command + ": " + why;
    }
    if (pos < text.size() && text[pos] != '#')
        return fmt::format("{} takes {} argument(s), not {}", out.command, shape.size(), QuotedText(text.substr(pos)));
    return "";
}

// The game frames and the line runs a script asks for, repeats multiplied. Each
// stays just past its bound, so no product overflows.
struct Cost {
    long long frames = 0;
    long long lines = 0;

    // Both terms are cut to one past their bound after each sum, so the largest product is about
    // 21,600,001 frames times 100,000 repeats, far within a long long. One past the bound is
    // enough for Within to say no.
    void Add(const Cost& more, long long times = 1) {
        frames = std::min(frames + more.frames * times, kMostGameFrames + 1);
        lines = std::min(lines + more.lines * times, kMostLineRuns + 1);
    }
    bool Within() const { return frames <= kMostGameFrames && lines <= kMostLineRuns; }
};

// Declared ahead because the two overloads call each other: a repeat costs what its body costs.
Cost CostOf(const std::vector<ScriptLine>& lines);

Cost CostOf(const ScriptLine& line) {
    // Each line counts as one run, the repeat itself included: a repeat of 3 over two waits of 1 s
    // costs 1 + 3 * 2 = 7 line runs and three times the frames of both waits.
    Cost cost{0, 1};
    if (line.command == "repeat") {
        cost.Add(CostOf(line.body), std::stol(line.words[0]));
        return cost;
    }
    // The count of `frames` is an `i` argument, which the loop over the seconds below does not
    // see.
    if (line.command == "frames") cost.frames = std::stol(line.words[0]);
    // Not null here: ReadLine has refused every unknown command. Each `s` argument is charged in
    // full, even for a command that may return sooner, such as until-text.
    const std::string_view shape = FindScriptCommand(line.command)->shape;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 's') cost.frames += HeadlessDriver::FramesFor(std::stod(line.words[i]));
    return cost;
}

Cost CostOf(const std::vector<ScriptLine>& lines) {
    Cost total;
    for (const ScriptLine& line : lines) total.Add(CostOf(line));
    return total;
}

// The first top-level line by which the script has asked for more than it may; 0 if none.
int FirstLineOverBudget(const std::vector<ScriptLine>& lines) {
    // Adds up from the top, so the line named is the one that tips the sum over. Lines inside a
    // repeat are charged to the repeat's own line.
    Cost total;
    for (const ScriptLine& line : lines) {
        total.Add(CostOf(line));
        if (!total.Within()) return line.line;
    }
    return 0;
}

// The lines read so far stay in the result, so a caller has to look at errorLine before using
// them.
ParsedScript Refused(ParsedScript parsed, int line, std::string why) {
    parsed.errorLine = line;
    parsed.error = std::move(why);
    return parsed;
}

}  // namespace

ParsedScript ParseScript(std::istream& in) {
    ParsedScript parsed;
    // The open blocks: the script itself, then each unfinished repeat.
    std::vector<std::vector<ScriptLine>*> open{&parsed.lines};
    // The line of each open repeat, innermost last. It is always one shorter than `open`, and its
    // size is the nesting depth.
    std::vector<int> openedAt;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Left in place, the mark would stick to the first word and make its command unknown.
        if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
        ScriptLine line;
        line.line = number;
        if (std::string why = ReadLine(text, line); !why.empty()) return Refused(std::move(parsed), number, why);
        if (line.command.empty()) continue;
        // `end` only closes a block and is never stored, so the runner does not meet a row without
        // a method.
        if (line.command == "end") {
            if (open.size() == 1) return Refused(std::move(parsed), number, "end without repeat");
            open.pop_back();
            openedAt.pop_back();
            continue;
        }
        open.back()->push_back(std::move(line));
        if (open.back()->back().command == "repeat") {
            // With 16 repeats open a 17th is refused. This bounds the recursion of CostOf here and
            // of the runner later.
            if (static_cast<int>(openedAt.size()) == kDeepestRepeat)
                return Refused(std::move(parsed), number, fmt::format("repeat nested more than {} deep", kDeepestRepeat));
            // The pointer into the stored line stays good while the block is open: new lines go to
            // the innermost body only, so the vector that holds this repeat does not grow until
            // its `end`.
            open.push_back(&open.back()->back().body);
            openedAt.push_back(number);
        }
    }
    if (!openedAt.empty()) return Refused(std::move(parsed), openedAt.back(), "repeat without end");
    if (const int over = FirstLineOverBudget(parsed.lines))
        return Refused(std::move(parsed), over,
                       fmt::format("the script asks for more than {} hours of game time or {} line runs (repeats multiplied)",
                                   kMostGameHours, kMostLineRuns));
    return parsed;
}

}  // namespace kw
