#pragma once

namespace kw {

// Seconds of scaled game time a button that leaves the level shows its loading
// cover before the next scene loads.
inline constexpr float kLoadDelay = 2.0f;

// The main-menu buttons' end of a run: the run's state reset (ResetAllStatic),
// and the main menu opening on its own view rather than on level selection.
void EndRunForMainMenu();

}  // namespace kw
