#include "localization/LabelBinding.h"

#include <string>
#include <unordered_map>

#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "engine/Text.h"

namespace kw {

namespace {

// English text to key. Should two keys share a text, the smaller key wins, so
// the binding does not depend on the map's order.
std::unordered_map<std::string, std::string> KeysByEnglish(const LocalizationManager& table) {
    std::unordered_map<std::string, std::string> keys;
    for (const auto& [key, english] : table.dic2) {
        if (english.empty()) continue;
        auto [at, added] = keys.emplace(english, key);
        if (!added && key < at->second) at->second = key;
    }
    return keys;
}

}  // namespace

void BindFixedLabels(Scene& scene) {
    const auto keys = KeysByEnglish(LocalizationManager::GetInstance(scene.engine()));
    // Adding components adds no objects, so the list stays put while we walk it.
    for (const auto& object : scene.objects()) {
        const Text* label = object->GetComponent<Text>();
        if (!label || object->GetComponent<LocalizationText>()) continue;
        const auto found = keys.find(label->text);
        if (found == keys.end()) continue;
        object->AddComponent<LocalizationText>().key = found->second;
    }
}

SceneBuilder WithFixedLabels(SceneBuilder builder) {
    return [builder = std::move(builder)](Scene& scene) {
        builder(scene);
        BindFixedLabels(scene);
    };
}

}  // namespace kw
