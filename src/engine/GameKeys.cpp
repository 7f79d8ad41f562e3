/*
 * Turns keyboard and pad state into game actions, keeping no state of its own.
 */
#include "engine/GameKeys.h"

namespace kw {

bool BackPressed(const Input& input) { return input.GetKeyDown(kBackKey) || input.GetPadDown(kBackPadButton); }

bool StartPressed(const Input& input) { return input.GetPadDown(PadButton::Start); }

bool SprintHeld(const Input& input) { return input.GetKey(Key::Shift) || input.GetPad(PadButton::X); }

// With Shift and X both down, releasing one gives false because the other still holds.
bool SprintReleased(const Input& input) {
    return (input.GetKeyUp(Key::Shift) || input.GetPadUp(PadButton::X)) && !SprintHeld(input);
}

}  // namespace kw
