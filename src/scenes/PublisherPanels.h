#pragma once

namespace kw {

class GamePlayScript;
class GameOverScript;
class LevelSelectionScript;
class MainMenuScript;

// The publisher's components on the menus' screens: the coin gift beside the
// cash badge, the settings panel's report, and the level selection's unlock
// offer and how-to-play panel made real (a yes button each).
void AddMenuPublisherPanels(MainMenuScript& menu, LevelSelectionScript& selection);

// The publisher's components on the gym's dialogs: objective, pause, and the
// result dialog with its double-reward offer.
void AddGamePublisherPanels(GamePlayScript& gamePlay, GameOverScript& result);

}  // namespace kw
