#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kw {

// The string table as read from its text: lines of key=chinese=english.
struct LangTable {
    std::unordered_map<std::string, std::string> chinese;  // key to Chinese text
    std::unordered_map<std::string, std::string> english;  // key to English text
    std::vector<std::string> diagnostics;                  // one line per line set aside
};

// Reads the table. Lines end at a line feed alone (a carriage return before it
// stays in the last text); fields split at every "=" and the fourth on is
// ignored; nothing is trimmed. What breaks the form is set aside, never fatal:
// an empty line (the one after a final line feed too) silently; a line of
// fewer than three fields, and a repeated key (the first text is kept), each
// with one diagnostic naming the line number, counted from 1.
LangTable ParseLangTable(std::string_view text);

}  // namespace kw
