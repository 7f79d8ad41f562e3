#pragma once
#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// Keys the game and the desktop use. Letters and digits are their lower-case ASCII codes.
enum class Key : int {
    Unknown = 0,
    Space = ' ',
    Backspace = 256, Return, Escape, Delete, Left, Right, Up, Down, Tab, Shift,
};
constexpr Key LetterKey(char c) { return static_cast<Key>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }
// "escape", "delete", "k", "left", … as scripts name them; Unknown when not a key.
Key KeyFromName(std::string_view name);

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    int id = 0;           // 0 for the mouse, touch ids otherwise
    glm::vec2 position;   // screen pixels, origin bottom-left
};

// Input as game code reads it during a frame. Device events are queued between
// frames and applied when the frame begins, so "went down this frame" is stable.
class Input {
public:
    void QueueKeyDown(Key key) { queuedKeys_.push_back({key, true}); }
    void QueueKeyUp(Key key) { queuedKeys_.push_back({key, false}); }
    void QueuePointer(const PointerEvent& event) { queuedPointers_.push_back(event); }
    void QueueText(std::string_view utf8) { queuedText_.append(utf8); }
    void SetAxes(glm::vec2 axes) { axes_ = axes; }  // keyboard steering, -1..1 each

    void BeginFrame();

    bool GetKeyDown(Key key) const { return downThisFrame_.count(key) > 0; }
    bool GetKey(Key key) const { return held_.count(key) > 0 || GetKeyDown(key); }
    bool GetKeyUp(Key key) const { return upThisFrame_.count(key) > 0; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    const std::string& text() const { return text_; }
    glm::vec2 axes() const { return axes_; }

private:
    // In arrival order: a key released and pressed again between two frames
    // still went down, and one pressed and released still went down and up.
    struct KeyEvent { Key key; bool down; };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerEvent> queuedPointers_, pointers_;
    std::string queuedText_, text_;
    std::set<Key> held_, downThisFrame_, upThisFrame_;
    glm::vec2 axes_{0.0f};
};

}  // namespace kw
