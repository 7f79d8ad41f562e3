#include "Script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "ScriptCommands.h"
#include "platform/Input.h"

namespace kw {

namespace {

constexpr const char* kBlanks = " \t\r";

bool IsWholeNumber(const std::string& w, bool allowSign) {
    long long v = 0;
    const char* end = w.data() + w.size();
    auto [stop, ec] = std::from_chars(w.data(), end, v);
    return ec == std::errc() && stop == end && !w.empty() && (allowSign || v >= 0) && std::llabs(v) <= 2147483647LL;
}

bool IsNumber(const std::string& w, bool nonNegative) {
    double v = 0;
    const char* end = w.data() + w.size();
    auto [stop, ec] = std::from_chars(w.data(), end, v);
    return ec == std::errc() && stop == end && !w.empty() && std::isfinite(v) && (!nonNegative || v >= 0);
}

// What is wrong with `word` as an argument of kind `kind` (ScriptCommand::shape), or empty.
std::string CheckArgument(char kind, const std::string& word) {
    switch (kind) {
        case 'i': return IsWholeNumber(word, false) ? "" : fmt::format("\"{}\" is not a whole number of 0 or more", word);
        case 'n': return IsWholeNumber(word, true) ? "" : fmt::format("\"{}\" is not a whole number", word);
        case 'f': return IsNumber(word, false) ? "" : fmt::format("\"{}\" is not a number", word);
        case 's': return IsNumber(word, true) ? "" : fmt::format("\"{}\" is not a number of seconds", word);
        case 'k': return KeyFromName(word) != Key::Unknown ? "" : fmt::format("\"{}\" is not a key", word);
        case 'p':
            return PadButtonFromName(word) != PadButton::Unknown ? "" : fmt::format("\"{}\" is not a pad button", word);
        case 'b': return word == "true" || word == "false" ? "" : fmt::format("\"{}\" is neither true nor false", word);
        default: return "";
    }
}

// Splits one line into the command and its arguments; empty command for a blank or comment line.
std::string ReadLine(const std::string& text, ScriptLine& out) {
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
    if (!command) return fmt::format("unknown command \"{}\"", out.command);
    const std::string_view shape = command->shape;
    for (char kind : shape) {
        if (kind == 't') {
            std::string rest = text.substr(pos);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
            out.words.push_back(rest);
            pos = text.size();
            break;
        }
        if (pos >= text.size() || text[pos] == '#')
            return fmt::format("{} takes {} argument(s)", out.command, shape.size());
        out.words.push_back(nextWord());
        if (std::string why = CheckArgument(kind, out.words.back()); !why.empty()) return out.command + ": " + why;
    }
    if (pos < text.size() && text[pos] != '#')
        return fmt::format("{} takes {} argument(s), not \"{}\"", out.command, shape.size(), text.substr(pos));
    return "";
}

}  // namespace

ParsedScript ParseScript(std::istream& in) {
    ParsedScript parsed;
    // The open blocks: the script itself, then each unfinished repeat.
    std::vector<std::vector<ScriptLine>*> open{&parsed.lines};
    std::vector<int> openedAt;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        ScriptLine line;
        line.line = number;
        if (std::string why = ReadLine(text, line); !why.empty()) {
            parsed.errorLine = number;
            parsed.error = why;
            return parsed;
        }
        if (line.command.empty()) continue;
        if (line.command == "end") {
            if (open.size() == 1) {
                parsed.errorLine = number;
                parsed.error = "end without repeat";
                return parsed;
            }
            open.pop_back();
            openedAt.pop_back();
            continue;
        }
        open.back()->push_back(std::move(line));
        if (open.back()->back().command == "repeat") {
            open.push_back(&open.back()->back().body);
            openedAt.push_back(number);
        }
    }
    if (!openedAt.empty()) {
        parsed.errorLine = openedAt.back();
        parsed.error = "repeat without end";
    }
    return parsed;
}

}  // namespace kw
