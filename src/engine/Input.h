#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ButtonStates.h"
#include "engine/Gamepad.h"
#include "engine/MotionFeed.h"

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
// The steering axes are the arrows/WASD held, the pad's left stick and any
// axes set directly, added and kept within -1..1.
class Input {
public:
    void QueueKeyDown(Key key) { keys_.Queue(key, true); }
    void QueueKeyUp(Key key) { keys_.Queue(key, false); }
    void QueuePadDown(PadButton button) { pad_.Queue(button, true); }
    void QueuePadUp(PadButton button) { pad_.Queue(button, false); }
    // The pad in use went away: its buttons are let go and its stick rests.
    void QueuePadLost();
    void QueuePointer(const PointerEvent& event) { queuedPointers_.push_back(event); }
    void QueueText(std::string_view utf8) { queuedText_.append(utf8); }
    void SetAxes(glm::vec2 axes) { axes_ = axes; }  // -1..1 each
    void SetPadStick(glm::vec2 stick) { padStick_ = ApplyDeadZone(stick); }
    // Where the mouse rests over the window (screen pixels), none once it left.
    void SetMousePosition(std::optional<glm::vec2> at) { mouse_ = at; }
    // While text is typed the letters and arrows are not steering.
    void SetKeysSteer(bool steer) { keysSteer_ = steer; }
    bool keysSteer() const { return keysSteer_; }

    void BeginFrame();
    // A press that did its work (a shortcut's, a dialog's back key): what reads
    // the input later in the frame sees the key held but not gone down.
    void SpendKey(Key key) { keys_.Spend(key); }
    void SpendPad(PadButton button) { pad_.Spend(button); }
    // Every key and pad press of this frame, as above.
    void SpendPresses() {
        keys_.SpendAll();
        pad_.SpendAll();
    }

    bool GetKeyDown(Key key) const { return keys_.Down(key); }
    bool GetKey(Key key) const { return keys_.Held(key); }
    bool GetKeyUp(Key key) const { return keys_.Up(key); }
    bool GetPadDown(PadButton b) const { return pad_.Down(b); }
    bool GetPad(PadButton b) const { return pad_.Held(b); }
    bool GetPadUp(PadButton b) const { return pad_.Up(b); }
    // A key or pad button is held or went down this frame.
    bool AnyPress() const { return keys_.AnyHeldOrDown() || pad_.AnyHeldOrDown(); }
    bool padLost() const { return padLost_; }  // this frame
    const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
    const std::string& text() const { return text_; }
    std::optional<glm::vec2> mousePosition() const { return mouse_; }
    glm::vec2 axes() const;
    glm::vec2 padStick() const { return padStick_; }
    // The samples of a device's motion sensors, for move-along mode.
    MotionFeed& motion() { return motion_; }

private:
    ButtonStates<Key> keys_;
    ButtonStates<PadButton> pad_;
    std::vector<PointerEvent> queuedPointers_, pointers_;
    std::string queuedText_, text_;
    std::optional<glm::vec2> mouse_;
    glm::vec2 axes_{0.0f}, padStick_{0.0f};
    bool keysSteer_ = true;
    bool padLostQueued_ = false, padLost_ = false;
    MotionFeed motion_;
};

// The axis a steering key pushes: arrows and WASD; zero for other keys.
glm::vec2 SteeringOf(Key key);

}  // namespace kw
