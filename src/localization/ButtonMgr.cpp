#include "localization/ButtonMgr.h"

#include "host/BridgeSettings.h"
#include "localization/LocalizationManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "state/PrefKeys.h"

namespace kw {

void ButtonMgr::Awake() {
    // The kind is read at the click: a builder may set it after this runs.
    if (Button* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener([this] {
            if (kind == Kind::LANG) changeLang();
        });
}

void ButtonMgr::Start() { gameObject().SetActive(kind == Kind::LANG && CurrentChannel(engine()) == "hw"); }

void ButtonMgr::changeLang() {
    Preferences& prefs = engine().prefs();
    const std::string next =
        prefs.GetString(PrefKeys::lang) == LocalizationManager::chinese ? LocalizationManager::english : LocalizationManager::chinese;
    prefs.SetString(PrefKeys::lang, next);
    LocalizationManager::GetInstance(engine()).setLang(next);
}

}  // namespace kw
