#include "scenes/GameScenes.h"

#include "platform/Engine.h"

namespace kw {

std::string FirstSceneName() { return "SplashScreen"; }

void RegisterGameScenes(Engine&) {}

}  // namespace kw
