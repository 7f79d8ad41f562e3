/*
 * Installs the physics, animation, UI and tween systems into an engine, handing each over as a
 * unique_ptr; the last two also receive the engine.
 */
#include "platform/AnimationSystem.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "platform/UiSystem.h"

namespace kw {

void InstallStandardSystems(Engine& engine) {
    engine.InstallSystem(std::make_unique<Physics>());
    engine.InstallSystem(std::make_unique<AnimationSystem>());
    engine.InstallSystem(std::make_unique<UiSystem>(engine));
    engine.InstallSystem(std::make_unique<TweenSystem>(engine));
}

}  // namespace kw
