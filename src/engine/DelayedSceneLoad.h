#pragma once
#include <optional>
#include <string>

#include "engine/Routine.h"

namespace kw {

class Component;
class Engine;
class GameObject;

// Waits `seconds` of scaled game time, then starts loading scene `name` in the
// background; sets the time scale to `timeScaleAtLoad` first, when one is given.
// The routine of every button that leaves its scene after a loading pause.
Routine LoadSceneAfter(Engine& engine, double seconds, std::string name,
                       std::optional<float> timeScaleAtLoad = std::nullopt);

// Shows the loading cover and starts `load` (a routine like the one above) on `by`.
void LoadBehindCover(Component& by, GameObject* cover, Routine load);

}  // namespace kw
