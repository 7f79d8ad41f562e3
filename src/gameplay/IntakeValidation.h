#pragma once
#include <optional>
#include <string_view>

namespace kw {

// The intake form's checks. Both are hand-written matchers: they look at each
// character at most once and never recurse, so a pasted wall of text is refused
// as quickly as a short one.

// 1 to 40 characters, each an ASCII letter, an apostrophe or a full stop; one
// line feed at the very end is tolerated.
bool IsValidMemberName(std::string_view name);

// Begins with an ASCII digit. The form takes "70", "70.5" and "70kg" alike:
// only the start of the entry is checked, and a number's decimal part is
// optional, so whatever follows the first digit cannot make it fail.
bool StartsWithNumber(std::string_view entry);

// The number an entry begins with, as the form's check reads it: digits and an
// optional decimal part ("70.5kg" gives 70.5). None when it begins otherwise.
std::optional<double> LeadingNumber(std::string_view entry);

}  // namespace kw
