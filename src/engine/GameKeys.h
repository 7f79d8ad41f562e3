#pragma once
#include "engine/Input.h"

namespace kw {

// The game's actions from the keyboard and the pad alike.
// The back key: Escape (a phone's back) or the pad's B.
inline constexpr Key kBackKey = Key::Escape;
inline constexpr PadButton kBackPadButton = PadButton::B;
bool BackPressed(const Input& input);
// The pad's Start: pause and resume.
bool StartPressed(const Input& input);
// SPRINT: Shift or the pad's X, held.
bool SprintHeld(const Input& input);
// The last of the sprint keys came up this frame.
bool SprintReleased(const Input& input);

}  // namespace kw
