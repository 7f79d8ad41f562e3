#include "SceneQueries.h"

#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Text.h"

namespace kw {

GameObject* FindLiveObject(Engine& engine, std::string_view nameOrPath) {
    GameObject* object = engine.FindPath(nameOrPath);
    return object && !object->destroyRequested() ? object : nullptr;
}

std::optional<std::string> TextOf(const GameObject& object) {
    if (const Text* label = object.GetComponent<Text>()) return label->text;
    if (const InputField* field = object.GetComponent<InputField>()) return field->text();
    if (object.GetComponent<Button>())
        if (const Text* label = object.GetComponentInChildren<Text>(/*includeInactive=*/true)) return label->text;
    return std::nullopt;
}

void StartAtScene(Engine& engine, const std::string& name) {
    engine.SkipFirstSceneSteps();
    engine.LoadSceneNow(name);
}

}  // namespace kw
