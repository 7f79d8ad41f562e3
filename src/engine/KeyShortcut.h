#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Gamepad.h"
#include "engine/Input.h"

namespace kw {

// Keys and pad buttons that press the control on the same object while the
// player can reach it (shown, interactable, uncovered), wherever the focus is:
// the two TAP buttons of a station, a break's back key. Not while text is being
// typed. A press that worked its control is spent: nothing later in the frame
// acts on it too.
class KeyShortcut : public Component {
public:
    std::vector<Key> keys;
    std::vector<PadButton> padButtons;

    // The keys among `keys` that went down this frame.
    std::vector<Key> KeysDown(const Input& input) const;
    bool PadDown(const Input& input) const;
};

}  // namespace kw
