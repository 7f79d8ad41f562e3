#pragma once
#include <string>
#include <vector>

namespace kw {

class Engine;

// The first scene of the game's flow.
std::string FirstSceneName();

// Every scene of the game, the first first.
const std::vector<std::string>& GameSceneNames();

// Registers every scene of the game with its builder, and the once-per-process
// launch steps that must run after the first scene has loaded.
void RegisterGameScenes(Engine& engine);

}  // namespace kw
