/*
 * Turns script names into pad buttons, and raw stick readings into ones that rest at exactly zero.
 */
#include "engine/Gamepad.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace kw {

PadButton PadButtonFromName(std::string_view name) {
    static const std::pair<std::string_view, PadButton> named[] = {
        {"a", PadButton::A}, {"b", PadButton::B}, {"x", PadButton::X}, {"y", PadButton::Y},
        {"back", PadButton::Back}, {"start", PadButton::Start},
        {"leftshoulder", PadButton::LeftShoulder}, {"rightshoulder", PadButton::RightShoulder},
        {"dpup", PadButton::DpadUp}, {"dpdown", PadButton::DpadDown},
        {"dpleft", PadButton::DpadLeft}, {"dpright", PadButton::DpadRight},
        {"lefttrigger", PadButton::LeftTrigger}, {"righttrigger", PadButton::RightTrigger},
    };
    // The match is exact and case-sensitive, so "A" gives Unknown.
    for (auto [n, b] : named)
        if (n == name) return b;
    return PadButton::Unknown;
}

glm::vec2 ApplyDeadZone(glm::vec2 stick) {
    const float length = glm::length(stick);
    // Leaving here also keeps a zero length out of the division below.
    if (length <= kStickDeadZone) return glm::vec2(0.0f);
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5; a length over 1 is capped
    // at 1.
    const float stretched = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
    return stick / length * stretched;
}

}  // namespace kw
