/*
 * Checks level numbers and scans text for control characters, and words the errors for both; a
 * name is refused when the scan, with nothing allowed, finds one.
 */
#include "ValueRules.h"

#include <fmt/format.h>

#include "engine/Utf8.h"
#include "state/LevelConstants.h"

namespace kw {

bool IsLevelNumber(long long number) { return number >= 1 && number <= LevelConstants::kLevelCount; }

std::string LevelsWanted() { return fmt::format("a level from 1 to {}", LevelConstants::kLevelCount); }

std::optional<std::size_t> FirstControlCharacter(std::string_view text, std::u32string_view allowed) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, i);
        // Zero length means nothing decoded here; without the one-byte step the loop would never
        // end.
        if (c.length == 0) {
            ++i;
            continue;
        }
        if (IsControlCharacter(c.code) && allowed.find(c.code) == std::u32string_view::npos) return i;
        i += c.length;
    }
    return std::nullopt;
}

std::string NameFault(std::string_view name) {
    return FirstControlCharacter(name) ? "holds a line break or another control character" : "";
}

}  // namespace kw
