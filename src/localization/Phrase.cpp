/*
 * Looks up table texts and fills their numbered slots. The figure form wraps its number in a list
 * of one, and the list form does the replacing.
 */
#include "localization/Phrase.h"

#include "localization/LocalizationManager.h"

namespace kw {

std::string Phrase(Engine& engine, const std::string& key) {
    const std::string* text = LocalizationManager::GetInstance(engine).GetValue(key);
    return text ? *text : std::string();
}

std::string Phrase(Engine& engine, const std::string& key, long long figure) {
    return Phrase(engine, key, {std::to_string(figure)});
}

std::string Phrase(Engine& engine, const std::string& key, std::initializer_list<std::string> values) {
    std::string text = Phrase(engine, key);
    int index = 0;
    for (const std::string& value : values) {
        const std::string slot = "{" + std::to_string(index++) + "}";
        // The search resumes behind the inserted value, so a value that contains its own slot
        // cannot be replaced again without end.
        for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
            text.replace(at, slot.size(), value);
    }
    return text;
}

}  // namespace kw
