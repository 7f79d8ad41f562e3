#pragma once
#include "ui/UiBuilder.h"

namespace kw {

class GameObject;
class GameOverScript;
class Scene;
class GamePlayScript;
class MainMenuScript;
class SoundManagerScript;
class Text;

// The journal's parts of the scenes (scenes/JournalBuilders.cpp).

// The set tracker beside the gameplay controller, linked to the engine's
// journal, showing the count against the target in `targetCount`.
void BuildWorkoutSetTracker(GamePlayScript& gamePlay, Text& targetCount);
// The result dialog's rows about the set just played, in `place` of `panel`.
void BuildSetSummaryRows(GameObject& panel, const Place& place, GameOverScript& result);
// The notice "journalNotice" that sets are not being kept, on a canvas of
// its own over the rest of `scene`, shown once by JournalNotice.
void BuildJournalNotice(Scene& scene);
// The progress screen `progress_UI` over the whole of `canvas`, and the main
// menu's button to it, "ProgressButton_OnClick".
void BuildProgressScreen(GameObject& canvas, MainMenuScript& menu, SoundManagerScript& sound);

}  // namespace kw
