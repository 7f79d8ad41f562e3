#pragma once
#include <string>
#include <string_view>

#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace kw {

class Text;

// Which characters an input field takes.
enum class ContentType {
    Standard,       // any
    DecimalNumber,  // digits, one point, a minus sign first
    Name,           // letters, apostrophes and single blanks between words; each word capitalised
};

// A one-line text entry. A press focuses it (through the UI system); the frame's
// typed text then goes in, within `characterLimit` characters (0: no limit),
// backspace takes the last character away and Return ends the editing.
class InputField : public Selectable {
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;        // in characters (code points), not bytes
    Text* textComponent = nullptr; // the label that shows the text
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text; characters the content type refuses and those past the
    // limit are dropped.
    void setText(std::string_view utf8);
    // Typing: appends what the content type and the limit allow.
    void Append(std::string_view utf8);
    void Backspace();

    bool isFocused() const;

private:
    std::string Typed(std::string base, std::string_view utf8) const;
    void Become(std::string text);
    void Changed();
    std::string text_;
};

}  // namespace kw
