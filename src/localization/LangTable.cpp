/*
 * Turns the text of the string table into two maps, one per language. ParseLangTable cuts off one
 * line at a time and hands it to SplitFields, whose views point into the caller's text until the
 * maps copy them into strings of their own.
 */
#include "localization/LangTable.h"

#include <fmt/format.h>

#include <array>

namespace kw {

namespace {

// The first three "="-separated fields of `line`; false when it has fewer.
bool SplitFields(std::string_view line, std::array<std::string_view, 3>& fields) {
    // "a=b=" passes with an empty third field, while "a=b" has no separator left at its second
    // field and fails.
    for (size_t i = 0; i < fields.size(); ++i) {
        const size_t end = line.find('=');
        if (end == std::string_view::npos) {
            if (i + 1 < fields.size()) return false;
            fields[i] = line;
            return true;
        }
        fields[i] = line.substr(0, end);
        line.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace

LangTable ParseLangTable(std::string_view text) {
    LangTable table;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and a last line with no line feed would
        // be read forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;

        std::array<std::string_view, 3> fields;
        if (!SplitFields(line, fields)) {
            table.diagnostics.push_back(fmt::format("line {}: fewer than three fields, skipped", lineNumber));
            continue;
        }
        const std::string key(fields[0]);
        if (!table.chinese.try_emplace(key, fields[1]).second) {
            table.diagnostics.push_back(fmt::format("line {}: key \"{}\" repeated, the first text kept", lineNumber, key));
            continue;
        }
        // Reached only when the Chinese map took the key, so both maps hold the same keys.
        table.english.try_emplace(key, fields[2]);
    }
    return table;
}

}  // namespace kw
