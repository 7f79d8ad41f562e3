#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Lifetime.h"
#include "engine/Scene.h"

namespace kw {

class Engine;
struct LangTable;

// The English/Chinese string table and the current language. One instance,
// made on first use and kept for the rest of the engine's life (the process's,
// in the program): the resource "My/lang" is read once, never per scene. A
// fresh engine (a test) gets a fresh table.
class LocalizationManager {
public:
    static inline const std::string chinese{"zh"};
    static inline const std::string english{"en"};
    static std::unique_ptr<LocalizationManager>& _instance;

    // The one instance. On its first making, a "lang" never saved is set from
    // the bridge's channel ("en" for "overseas", "zh" for any other), then the
    // saved "lang" becomes the current language.
    static LocalizationManager& GetInstance(Engine& engine);

    // Makes `lan` the current language and saves it as "lang".
    void setLang(const std::string& lan);
    // The text of `key` in the current language ("zh" reads Chinese, any other
    // code English), or null when that language has no such key.
    const std::string* GetValue(const std::string& key) const;
    // Whether GetValue reads the Chinese texts now.
    bool readsChinese() const { return language == chinese; }

    std::string language = chinese;
    // Fixed once loaded, so a text found once stays valid and current for the
    // rest of the process (bound labels rely on it).
    const std::unordered_map<std::string, std::string> dic1;  // key to Chinese text
    const std::unordered_map<std::string, std::string> dic2;  // key to English text

private:
    LocalizationManager(Engine& engine, LangTable table);

    Engine* engine_;
    Ref<Scene> home_;  // the engine's persistent scene: ends with the engine
};

}  // namespace kw
