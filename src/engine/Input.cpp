/*
 * Maps names to keys and keys to steering directions, and turns queued input into the frame's
 * input. BeginFrame has to run before the frame's readers: it makes the queued events current and
 * drops the previous frame's.
 */
#include "engine/Input.h"

#include <glm/common.hpp>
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
    // "K" and "k" give the same key, since LetterKey lowers the case.
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return LetterKey(c);
    }
    return Key::Unknown;
}

glm::vec2 SteeringOf(Key key) {
    if (key == Key::Left || key == LetterKey('a')) return {-1, 0};
    if (key == Key::Right || key == LetterKey('d')) return {1, 0};
    if (key == Key::Up || key == LetterKey('w')) return {0, 1};
    if (key == Key::Down || key == LetterKey('s')) return {0, -1};
    return {0, 0};
}

void Input::QueuePadLost() {
    // The releases are queued, while the stick is zeroed at once; padLost() turns true at the next
    // BeginFrame.
    for (PadButton b : pad_.held()) pad_.Queue(b, false);
    padStick_ = glm::vec2(0.0f);
    padLostQueued_ = true;
}

void Input::BeginFrame() {
    keys_.BeginFrame();
    pad_.BeginFrame();
    padLost_ = padLostQueued_;
    padLostQueued_ = false;
    // After the swap the queue holds last frame's events, which the clear drops.
    pointers_.swap(queuedPointers_);
    queuedPointers_.clear();
    text_.swap(queuedText_);
    queuedText_.clear();
}

glm::vec2 Input::axes() const {
    glm::vec2 sum = axes_ + padStick_;
    if (keysSteer_)
        for (Key key : keys_.held()) sum += SteeringOf(key);
    // Left and D cancel to 0; Right and D add up to 2 and are clamped to 1.
    return glm::clamp(sum, glm::vec2(-1.0f), glm::vec2(1.0f));
}

}  // namespace kw
