// Feeds arbitrary bytes to the play-script reader. Beyond not crashing:
// - a refused script names a line that is in the text, with a message that is
//   one line of UTF-8 (it is printed and written as JSON);
// - a script taken keeps within the bounds (nesting, line numbers in order) and
//   every line has what its command takes;
// - written back, one command a line with its words, it is taken again and
//   reads the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "app/ScriptCommands.h"
#include "engine/Utf8.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

kw::ParsedScript Parse(const std::string& text) {
    std::istringstream in(text);
    return kw::ParseScript(in);
}

void Write(const std::vector<kw::ScriptLine>& lines, std::string& out) {
    for (const kw::ScriptLine& line : lines) {
        out += line.command;
        for (const std::string& word : line.words) out += " " + word;
        out += "\n";
        if (line.command != "repeat") continue;
        Write(line.body, out);
        out += "end\n";
    }
}

// Checks every line of a block; `lastLine` is the number of the line before it.
void CheckBlock(const std::vector<kw::ScriptLine>& lines, int depth, int lineCount, int& lastLine) {
    Require(depth <= kw::script_bounds::kDeepestRepeat);
    for (const kw::ScriptLine& line : lines) {
        Require(line.line > lastLine && line.line <= lineCount);
        lastLine = line.line;
        const kw::ScriptCommand* command = kw::FindScriptCommand(line.command);
        Require(command != nullptr && command->run != nullptr);
        Require(line.words.size() == command->shape.size());
        Require(line.command == "repeat" || line.body.empty());
        for (const std::string& word : line.words) Require(!kw::FirstMalformedByte(word));
        // Only a repeat has a body: a plain line at the deepest level opens no deeper one.
        if (!line.body.empty()) CheckBlock(line.body, depth + 1, lineCount, lastLine);
    }
}

bool SameLines(const std::vector<kw::ScriptLine>& a, const std::vector<kw::ScriptLine>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].command != b[i].command || a[i].words != b[i].words || !SameLines(a[i].body, b[i].body)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lineCount = 1;
    for (char c : text) lineCount += c == '\n';

    const kw::ParsedScript script = Parse(text);
    if (!script.error.empty()) {
        Require(script.errorLine >= 1 && script.errorLine <= lineCount);
        Require(!kw::FirstMalformedByte(script.error));
        for (char32_t c : kw::DecodeUtf8(script.error)) Require(!kw::IsControlCharacter(c));
        return 0;
    }
    Require(script.errorLine == 0);
    int lastLine = 0;
    CheckBlock(script.lines, 0, lineCount, lastLine);

    std::string written;
    Write(script.lines, written);
    const kw::ParsedScript again = Parse(written);
    Require(again.error.empty());
    Require(SameLines(again.lines, script.lines));
    return 0;
}
