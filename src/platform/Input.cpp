/*
 * Turns key names into keys, and queued device events into the state one frame reads. BeginFrame
 * must run once per frame, before game code asks.
 */
#include "platform/Input.h"

#include <string>

namespace kw {

Key KeyFromName(std::string_view name) {
    static const std::pair<std::string_view, Key> named[] = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"delete", Key::Delete},
        {"backspace", Key::Backspace}, {"return", Key::Return}, {"enter", Key::Return},
        {"space", Key::Space}, {"left", Key::Left}, {"right", Key::Right},
        {"up", Key::Up}, {"down", Key::Down}, {"tab", Key::Tab}, {"shift", Key::Shift},
    };
    for (auto [n, k] : named)
        if (n == name) return k;
    if (name.size() == 1) {
        const char c = name[0];
        // Upper and lower case give the same key: "K" and "k" are both 'k'.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return LetterKey(c);
    }
    return Key::Unknown;
}

void Input::BeginFrame() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    for (const KeyEvent& e : queuedKeys_) {
        if (e.down) {
            // A repeated down for a key already held is no new press.
            if (!held_.count(e.key)) downThisFrame_.insert(e.key);
            held_.insert(e.key);
        } else if (held_.erase(e.key)) {
            // Reached only if the key was held; a stray release is ignored.
            upThisFrame_.insert(e.key);
        }
    }
    queuedKeys_.clear();
    // The swap hands over the queued events, and the clear then drops last frame's.
    pointers_.swap(queuedPointers_);
    queuedPointers_.clear();
    text_.swap(queuedText_);
    queuedText_.clear();
}

}  // namespace kw
