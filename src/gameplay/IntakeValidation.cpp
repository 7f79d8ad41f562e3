/*
 * Checks the intake form's entries and reads their figures with plain character loops.
 * LeadingNumber asks StartsWithNumber first, so the two agree on what counts as a number.
 */
#include "gameplay/IntakeValidation.h"

#include <algorithm>

namespace kw {

namespace {

constexpr std::size_t kLongestName = 40;

// Spaces, digits and hyphens are refused.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '.';
}

}  // namespace

bool IsValidMemberName(std::string_view name) {
    // Only one line feed is dropped; a second would fail the character check.
    if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
    // Every allowed character is one byte, so bytes count characters here.
    if (name.empty() || name.size() > kLongestName) return false;
    return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

bool StartsWithNumber(std::string_view entry) { return !entry.empty() && entry.front() >= '0' && entry.front() <= '9'; }

std::optional<double> LeadingNumber(std::string_view entry) {
    if (!StartsWithNumber(entry)) return std::nullopt;
    double whole = 0;
    size_t i = 0;
    for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i) whole = whole * 10 + (entry[i] - '0');
    // A point counts only with a digit after it: "70." gives 70, while "70.5" adds 5 * 0.1.
    if (i + 1 < entry.size() && entry[i] == '.' && entry[i + 1] >= '0' && entry[i + 1] <= '9') {
        double scale = 0.1;
        for (++i; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i, scale /= 10) whole += (entry[i] - '0') * scale;
    }
    return whole;
}

}  // namespace kw
