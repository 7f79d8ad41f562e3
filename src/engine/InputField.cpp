/*
 * Filters text into a one-line field. Append and setText both go through Typed, which admits one
 * character at a time, starting from the present text or from nothing. Become stores a result that
 * differs, and Changed then updates the label and tells the listeners; Backspace calls Changed
 * directly.
 */
#include "engine/InputField.h"

#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "engine/Utf8.h"

namespace kw {

namespace {

size_t CountChars(std::string_view s) { return DecodeUtf8(s).size(); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character as the content type lets it follow `before`, or empty when refused.
std::string Accept(ContentType type, const std::string& before, std::string_view ch) {
    switch (type) {
        case ContentType::Standard:
            return std::string(ch);
        case ContentType::DecimalNumber: {
            const char c = ch[0];
            if (ch.size() == 1 && c >= '0' && c <= '9') return std::string(ch);
            // After "-1" a point is accepted; after "1.2" another point is refused, and so is a
            // minus sign.
            if (c == '.' && before.find('.') == std::string::npos) return ".";
            if (c == '-' && before.empty()) return "-";
            return {};
        }
        case ContentType::Name: {
            // "anna  o'neil" becomes "Anna O'neil": the second blank follows a blank and is
            // dropped, and an apostrophe starts no new word.
            const bool wordStart = before.empty() || before.back() == ' ';
            if (ch == " ") return wordStart ? std::string() : " ";
            if (ch == "'") return "'";
            if (ch.size() == 1 && IsAsciiLetter(ch[0])) {
                const char c = ch[0];
                return std::string(1, wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            }
            if (ch.size() > 1) return std::string(ch);  // letters of other scripts
            return {};
        }
    }
    return {};
}

}  // namespace

// Pasted or typed text may hold anything: malformed bytes and control characters
// (NUL, line breaks, escapes) never enter the one line of text.
std::string InputField::Typed(std::string base, std::string_view utf8) const {
    size_t count = CountChars(base);
    for (size_t i = 0; i < utf8.size();) {
        // Only accepted characters count towards the limit; a base already at it comes back
        // unchanged.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        const Utf8Char c = ReadUtf8Char(utf8, i);
        const std::string_view ch = utf8.substr(i, c.length);
        // A malformed byte has length 0 and is stepped over singly; otherwise the loop would never
        // end.
        i += c.length ? c.length : 1;
        if (c.length == 0 || IsControlCharacter(c.code)) continue;
        const std::string accepted = Accept(contentType, base, ch);
        if (accepted.empty()) continue;
        base += accepted;
        ++count;
    }
    return base;
}

void InputField::Append(std::string_view utf8) { Become(Typed(text_, utf8)); }

void InputField::setText(std::string_view utf8) { Become(Typed({}, utf8)); }

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte "é" goes as a whole.
    size_t start = text_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
    text_.erase(start);
    Changed();
}

void InputField::Become(std::string text) {
    // Input that was refused entirely leaves the text equal, so listeners are not called.
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void InputField::Changed() {
    // The label is set first, so listeners find it up to date.
    if (textComponent) textComponent->text = text_;
    onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const { return engine().system<UiSystem>().focused() == this; }

}  // namespace kw
