#pragma once

namespace kw {

class GameObject;
class LevelSelectionScript;
class SoundManagerScript;

// The main menu's level-selection screen, `levelSelection_UI`, built hidden under
// `canvas`: cash, the paged strip of ten level buttons with their locks, start,
// back, the unlock and cheat-day offers, the lock dialog, the loading picture and
// the publisher's level and explanation panels. Back returns to the two given
// objects of the main menu.
LevelSelectionScript& BuildLevelSelection(GameObject& canvas, SoundManagerScript& sound, GameObject& mainMenuObjects,
                                          GameObject& mainMenuUi);

}  // namespace kw
