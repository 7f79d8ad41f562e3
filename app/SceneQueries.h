#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

// The object of that name or path ("A/B", "#N") in the running scene or among
// the survivors; null when there is none or it is being destroyed.
GameObject* FindLiveObject(Engine& engine, std::string_view nameOrPath);

// The first name in `nameOrPath` that no object of the running scene or among
// the survivors has ever carried (the "#N" steps of a path are positions, not
// names); none when every name has been carried, even if its object has gone.
std::optional<std::string> NeverCarriedName(Engine& engine, std::string_view nameOrPath);

// The first enabled component of type T on an active object, running scene first;
// with `evenIfOff`, the first one at all (switched off or on a hidden object).
template <class T>
T* FindLiveComponent(Engine& engine, bool evenIfOff = false) {
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->objects()) {
            if (object->destroyRequested() || (!evenIfOff && !object->activeInHierarchy())) continue;
            if (T* found = object->GetComponent<T>(); found && (evenIfOff || found->enabled())) return found;
        }
    }
    return nullptr;
}

// What an object shows as text: a label's text, an input field's text, or the
// label of a button. None for other objects.
std::optional<std::string> TextOf(const GameObject& object);

// Loads `name` between frames as a run started there does: the once-per-process
// launch steps count as done.
void StartAtScene(Engine& engine, const std::string& name);

}  // namespace kw
