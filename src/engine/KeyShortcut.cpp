/*
 * Tests the listed keys and pad buttons against the input's down state; keys come back in list
 * order, and an empty list gives none.
 */
#include "engine/KeyShortcut.h"

#include <algorithm>

namespace kw {

std::vector<Key> KeyShortcut::KeysDown(const Input& input) const {
    std::vector<Key> down;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(down), [&](Key k) { return input.GetKeyDown(k); });
    return down;
}

bool KeyShortcut::PadDown(const Input& input) const {
    return std::any_of(padButtons.begin(), padButtons.end(), [&](PadButton b) { return input.GetPadDown(b); });
}

}  // namespace kw
