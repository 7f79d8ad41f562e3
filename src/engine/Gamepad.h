#pragma once
#include <glm/vec2.hpp>
#include <string_view>

namespace kw {

// A game controller's buttons, by their place on the pad (south is A). The
// triggers count as buttons once pulled past half way.
enum class PadButton {
    Unknown, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger,
};
// SDL's names: "a", "b", "start", "leftshoulder", "dpup", "lefttrigger", …; Unknown otherwise.
PadButton PadButtonFromName(std::string_view name);

// A resting stick never sits at exactly zero: within the dead zone it reads
// zero, and beyond it the travel is stretched back to the full 0..1.
inline constexpr float kStickDeadZone = 0.2f;
glm::vec2 ApplyDeadZone(glm::vec2 stick);

}  // namespace kw
