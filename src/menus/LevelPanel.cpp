/*
 * Wires the offer's buttons: close hides it, and yes opens a video whose callback saves the
 * unlock, updates the level selection and hides the offer.
 */
#include "menus/LevelPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "menus/LevelSelectionScript.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/PrefKeys.h"
#include "state/UnlockLevel.h"

namespace kw {

void LevelPanel::Start() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { gameObject().SetActive(false); });
    if (yesBtn) yesBtn->onClick.AddListener([this] { Bridge(engine()).openVideo([this] { UnlockReward(); }); });
}

void LevelPanel::UnlockReward() {
    Preferences& prefs = engine().prefs();
    RaiseUnlockLevel(prefs, kUnlockedLevel);
    if (auto* selection = levelObj ? levelObj->GetComponent<LevelSelectionScript>() : nullptr) {
        // RemoveLockImages compares against this copy, not the preference, so the copy is
        // refreshed first.
        selection->UnLockedLevelNumber = prefs.GetInt(PrefKeys::unlocklevel);
        selection->RemoveLockImages();
    }
    gameObject().SetActive(false);
}

}  // namespace kw
