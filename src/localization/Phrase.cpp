#include "localization/Phrase.h"

#include "localization/LocalizationManager.h"

namespace kw {

namespace {
constexpr char kSlot[] = "{0}";
}

std::string Phrase(Engine& engine, const std::string& key) {
    const std::string* text = LocalizationManager::GetInstance(engine).GetValue(key);
    return text ? *text : std::string();
}

std::string Phrase(Engine& engine, const std::string& key, long long figure) {
    std::string text = Phrase(engine, key);
    if (const auto at = text.find(kSlot); at != std::string::npos)
        text.replace(at, sizeof(kSlot) - 1, std::to_string(figure));
    return text;
}

}  // namespace kw
