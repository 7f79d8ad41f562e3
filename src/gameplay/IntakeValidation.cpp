#include "gameplay/IntakeValidation.h"

#include <algorithm>

namespace kw {

namespace {

constexpr std::size_t kLongestName = 40;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '.';
}

}  // namespace

bool IsValidMemberName(std::string_view name) {
    if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
    // Every allowed character is one byte, so bytes count characters here.
    if (name.empty() || name.size() > kLongestName) return false;
    return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

bool StartsWithNumber(std::string_view entry) { return !entry.empty() && entry.front() >= '0' && entry.front() <= '9'; }

}  // namespace kw
