/*
 * Pairs each scene name with the function that builds it and hands the pairs to the engine; the
 * name list is kept separately, so a new scene must be added to both.
 */
#include "scenes/GameScenes.h"

#include "localization/LabelBinding.h"
#include "overlay/Health.h"
#include "journal/JournalSystem.h"
#include "engine/Engine.h"
#include "scenes/GymBuilder.h"
#include "state/PlayerSettings.h"

namespace kw {

// The menus' scenes (scenes/SplashScreenScene.cpp, scenes/MainMenuScene.cpp).
void BuildSplashScreenScene(Scene& scene);
void BuildMainMenuScene(Scene& scene);
// The launch notice (scenes/HealthScene.cpp).
void BuildHealthScene(Scene& scene);

std::string FirstSceneName() { return "health"; }

const std::vector<std::string>& GameSceneNames() {
    // Built on the first call, then shared by reference for the rest of the run.
    static const std::vector<std::string> names = {FirstSceneName(), "SplashScreen", "MainMenu", "GamePlay"};
    return names;
}

void RegisterGameScenes(Engine& engine) {
    InstallJournal(engine);
    // This literal must stay equal to FirstSceneName(), which heads the list above.
    engine.RegisterScene("health", WithPlayerSettings(BuildHealthScene));
    // Only handed over here, to run after that load.
    engine.OnFirstSceneLoaded(Health::Initialize);
    engine.RegisterScene("SplashScreen", WithPlayerSettings(WithFixedLabels(BuildSplashScreenScene)));
    engine.RegisterScene("MainMenu", WithPlayerSettings(WithFixedLabels(BuildMainMenuScene)));
    RegisterGamePlayScene(engine);
}

}  // namespace kw
