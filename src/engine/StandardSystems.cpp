/*
 * Gives an engine its physics, animation, UI and tween systems, in that order; the last two are
 * constructed with the engine itself.
 */
#include "engine/AnimationSystem.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "engine/UiSystem.h"

namespace kw {

void InstallStandardSystems(Engine& engine) {
    engine.InstallSystem(std::make_unique<Physics>());
    engine.InstallSystem(std::make_unique<AnimationSystem>());
    engine.InstallSystem(std::make_unique<UiSystem>(engine));
    engine.InstallSystem(std::make_unique<TweenSystem>(engine));
}

}  // namespace kw
