#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/GymBuilder.h"

namespace kw {

// The menus' scenes (scenes/SplashScreenScene.cpp, scenes/MainMenuScene.cpp).
void BuildSplashScreenScene(Scene& scene);
void BuildMainMenuScene(Scene& scene);

std::string FirstSceneName() { return "SplashScreen"; }

void RegisterGameScenes(Engine& engine) {
    engine.RegisterScene("SplashScreen", BuildSplashScreenScene);
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    RegisterGamePlayScene(engine);
}

}  // namespace kw
