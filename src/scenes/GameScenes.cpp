#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/GymBuilder.h"

namespace kw {

std::string FirstSceneName() { return "SplashScreen"; }

void RegisterGameScenes(Engine& engine) {
    RegisterGamePlayScene(engine);
}

}  // namespace kw
