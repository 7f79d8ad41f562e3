#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// One character read from UTF-8 text: its code point and its length in bytes,
// or a length of 0 where the bytes there are not well-formed UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, past U+10FFFF).
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};
Utf8Char ReadUtf8Char(std::string_view text, std::size_t at);

// The code points of a UTF-8 string. A malformed byte becomes U+FFFD and
// decoding goes on with the next byte, so bad input never stops drawing.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// Where the first malformed byte is, if any.
std::optional<std::size_t> FirstMalformedByte(std::string_view text);

// The text with each malformed byte replaced by U+FFFD; well-formed text as it is.
std::string MendedUtf8(std::string_view text);

// A control character: C0, DEL or C1, or a line or paragraph separator.
bool IsControlCharacter(char32_t code);

// Text from outside (a file, a script, an argument, a field) made safe for one
// line of a log, a terminal or a JSON document: well-formed UTF-8, each
// malformed byte a U+FFFD, each control character written as \xHH (or \u2028),
// and at most `mostChars` characters, "…" marking a cut.
std::string PrintableText(std::string_view text, std::size_t mostChars = std::string_view::npos);
// The same in double quotes, for an error line that echoes what it refuses.
std::string QuotedText(std::string_view text, std::size_t mostChars = 60);

}  // namespace kw
