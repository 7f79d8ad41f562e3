/*
 * Loads the string table once per engine, picks the starting language and answers lookups from the
 * map of the current language.
 */
#include "localization/LocalizationManager.h"

#include <fmt/format.h>

#include "host/BridgeSettings.h"
#include "localization/LangTable.h"
#include "engine/Engine.h"
#include "engine/RunValue.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

constexpr char kTableResource[] = "My/lang";

// A missing resource has already been logged by the loader: the table stays empty.
LangTable LoadTable(Engine& engine) {
    const std::optional<std::string> text = engine.resources().LoadText(kTableResource);
    if (!text) return {};
    LangTable table = ParseLangTable(*text);
    for (const std::string& line : table.diagnostics) engine.log().Write(fmt::format("{} {}", kTableResource, line));
    return table;
}

RunValue<std::unique_ptr<LocalizationManager>> theTable;

}  // namespace

std::unique_ptr<LocalizationManager>& LocalizationManager::_instance = theTable.value;

LocalizationManager::LocalizationManager(Engine& engine, LangTable table)
    : dic1(std::move(table.chinese)), dic2(std::move(table.english)), engine_(&engine), home_(&engine.persistentScene()) {}

LocalizationManager& LocalizationManager::GetInstance(Engine& engine) {
    // The persistent scene stands for its engine: when it has ended or is another engine's, the
    // old table is dropped and a new one loaded.
    if (_instance && _instance->home_.get() == &engine.persistentScene()) return *_instance;
    _instance.reset(new LocalizationManager(engine, LoadTable(engine)));
    Preferences& prefs = engine.prefs();
    // Only a missing preference gets the channel's default, so a language chosen earlier survives
    // a restart.
    if (!prefs.HasKey(PrefKeys::lang))
        prefs.SetString(PrefKeys::lang, CurrentChannel(engine) == "overseas" ? english : chinese);
    _instance->setLang(prefs.GetString(PrefKeys::lang));
    return *_instance;
}

void LocalizationManager::setLang(const std::string& lan) {
    language = lan;
    // With the home scene gone the engine is gone too and engine_ must not be followed; then only
    // the field changes.
    if (home_) engine_->prefs().SetString(PrefKeys::lang, lan);
}

const std::string* LocalizationManager::GetValue(const std::string& key) const {
    // There is no fallback: a key found only in the other language gives null.
    const auto& dic = readsChinese() ? dic1 : dic2;
    const auto found = dic.find(key);
    return found == dic.end() ? nullptr : &found->second;
}

}  // namespace kw
