/*
 * Wires the panel's two buttons at start: both hide the panel, and yes first has the level
 * selection start its chosen level.
 */
#include "menus/ExplainPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "menus/LevelSelectionScript.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

void ExplainPanel::Start() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { gameObject().SetActive(false); });
    if (yesBtn)
        yesBtn->onClick.AddListener([this] {
            // Without a level selection, yes just closes the panel.
            if (auto* selection = selectionObj ? selectionObj->GetComponent<LevelSelectionScript>() : nullptr)
                selection->StartButton_OnClick();
            gameObject().SetActive(false);
        });
}

}  // namespace kw
