/*
 * Finds objects and their shown text for the play scripts, in the running scene and among the
 * survivors, tells which name of a path was never carried, and jumps straight into a scene.
 */
#include "SceneQueries.h"

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace kw {

GameObject* FindLiveObject(Engine& engine, std::string_view nameOrPath) {
    GameObject* object = engine.FindPath(nameOrPath);
    return object && !object->destroyRequested() ? object : nullptr;
}

std::optional<std::string> NeverCarriedName(Engine& engine, std::string_view nameOrPath) {
    const auto carried = [&engine](std::string_view name) {
        const Scene* running = engine.activeScene();
        return (running && running->HasCarriedName(name)) || engine.persistentScene().HasCarriedName(name);
    };
    // Walks the path a step at a time and stops at the first name nobody carried. For "A/#2/B" it
    // asks about "A", passes over "#2" and asks about "B"; a "#2" at the very start is asked about
    // as a name.
    for (size_t start = 0, step = 0;; ++step) {
        const size_t slash = nameOrPath.find('/', start);
        const std::string_view part = nameOrPath.substr(start, slash == std::string_view::npos ? slash : slash - start);
        const bool position = step > 0 && part.starts_with('#');
        if (!position && !carried(part)) return std::string(part);
        if (slash == std::string_view::npos) return std::nullopt;
        start = slash + 1;
    }
}

std::optional<std::string> TextOf(const GameObject& object) {
    if (const Text* label = object.GetComponent<Text>()) return label->text;
    if (const InputField* field = object.GetComponent<InputField>()) return field->text();
    if (object.GetComponent<Button>())
        if (const Text* label = object.GetComponentInChildren<Text>(/*includeInactive=*/true)) return label->text;
    return std::nullopt;
}

void StartAtScene(Engine& engine, const std::string& name) {
    // Comes first, so that the load already finds the launch steps counted as done.
    engine.SkipFirstSceneSteps();
    engine.LoadSceneNow(name);
}

}  // namespace kw
