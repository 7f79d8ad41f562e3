/*
 * Decodes and cleans UTF-8 text. ReadUtf8Char does all the checking, and the loops below it walk
 * the text by the length it returns. A length of 0 means malformed: the scan for a bad byte stops
 * there, while the others put in U+FFFD and step one byte, so every loop moves forward. Nothing is
 * kept between calls.
 */
#include "engine/Utf8.h"

#include <fmt/format.h>

namespace kw {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

}  // namespace

// `at` must be below text.size(), as the lead byte is read unchecked. The length test then keeps
// the continuation reads inside the text. Example: C3 A9 gives 3 from the lead, then (3 << 6) |
// 0x29 = 0xE9.
Utf8Char ReadUtf8Char(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return {};
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if ((c & 0xC0) != 0x80) return {};
        code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Only the decoded value shows an overlong form: C0 80 passes the bit tests but gives 0, below
    // the two-byte minimum of 0x80.
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, i);
        out.push_back(c.length ? c.code : 0xFFFD);
        i += c.length ? c.length : 1;
    }
    return out;
}

std::optional<std::size_t> FirstMalformedByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ReadUtf8Char(text, i).length;
        if (length == 0) return i;
        i += length;
    }
    return std::nullopt;
}

std::string MendedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ReadUtf8Char(text, i).length;
        out += length ? text.substr(i, length) : kReplacement;
        // One byte only, so a valid character right after a broken sequence survives: E2 82
        // followed by "a" becomes two U+FFFD and the "a".
        i += length ? length : 1;
    }
    return out;
}

bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string PrintableText(std::string_view text, std::size_t mostChars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        // Tested only while input remains, so text of exactly `mostChars` characters gets no
        // ellipsis. An escape such as \x0a counts as one character, so the output can be longer
        // than the limit.
        if (chars == mostChars) return out += kEllipsis;
        const Utf8Char c = ReadUtf8Char(text, i);
        if (c.length == 0) out += kReplacement;
        else if (!IsControlCharacter(c.code)) out += text.substr(i, c.length);
        else if (c.code < 0x100) out += fmt::format("\\x{:02x}", static_cast<unsigned>(c.code));
        else out += fmt::format("\\u{:04x}", static_cast<unsigned>(c.code));
        i += c.length ? c.length : 1;
    }
    return out;
}

std::string QuotedText(std::string_view text, std::size_t mostChars) { return "\"" + PrintableText(text, mostChars) + "\""; }

}  // namespace kw
