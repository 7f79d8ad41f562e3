#include "engine/DelayedSceneLoad.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

// The arguments are copies kept in the routine's frame; the engine outlives every routine.
Routine LoadSceneAfter(Engine& engine, double seconds, std::string name, std::optional<float> timeScaleAtLoad) {
    co_await WaitForSeconds{seconds};
    if (timeScaleAtLoad) engine.time().timeScale = *timeScaleAtLoad;
    engine.LoadSceneAsync(name);
}

void LoadBehindCover(Component& by, GameObject* cover, Routine load) {
    SetShown(cover, true);
    by.StartCoroutine(std::move(load));
}

}  // namespace kw
