#pragma once

namespace kw {

class Preferences;

// The character the player last chose in the shop among those owned, counted
// from 1 as GameConstants::carNo is. Saved apart from carNo, which a return to
// the main menu resets, so the gym dresses the player in it in every later run.
// 1 when none was saved or the saved one is not owned.
int ChosenCar(const Preferences& prefs);
// Saves `carNo` as the chosen character.
void RememberChosenCar(Preferences& prefs, int carNo);

}  // namespace kw
