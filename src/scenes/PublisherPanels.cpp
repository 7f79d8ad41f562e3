#include "scenes/PublisherPanels.h"

#include "gameplay/GamePlayScript.h"
#include "overlay/Coins.h"
#include "overlay/GameOverPanel.h"
#include "overlay/Objective.h"
#include "overlay/PausePanel.h"
#include "overlay/SettingPanel.h"
#include "menus/ExplainPanel.h"
#include "menus/LevelPanel.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "outcome/GameOverScript.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

constexpr Color32 kReward{60, 150, 90, 255};
constexpr float kGiftWidth = 220;  // left of the cash badge, clear of the buttons below it

// The object of that name anywhere below `root`.
GameObject* Below(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = Below(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// A placeholder panel's own close button, its listener left to the component,
// and a yes button beside it on the same window.
struct PanelButtons {
    Button* close = nullptr;
    Button* yes = nullptr;
};

PanelButtons WithYesButton(GameObject& panel, const std::string& label) {
    PanelButtons buttons;
    GameObject* close = Below(panel, "closeBtn");
    if (!close) return buttons;
    buttons.close = close->GetComponent<Button>();
    buttons.close->onClick.RemoveAllListeners();
    close->transform().localPosition.x = -120;
    GameObject& window = close->transform().parent()->gameObject();
    Button& yes = MakeButton(window, "yesBtn", Place::Centered({120, -110}, {200, 70}), label, {}, kReward);
    buttons.yes = &yes;
    return buttons;
}

}  // namespace

void AddMenuPublisherPanels(MainMenuScript& menu, LevelSelectionScript& selection) {
    if (menu.mainMenu_UI)
        if (GameObject* badge = Below(*menu.mainMenu_UI, "cashBadge")) {
            Coins& gift = badge->AddComponent<Coins>();
            // Beside the badge, on the menu itself: a control never hangs off the panel it sits on.
            const auto* badgeLayout = badge->GetComponent<RectTransform>();
            const glm::vec2 at = badgeLayout->anchoredPosition() - glm::vec2(badgeLayout->sizeDelta.x + 12, 4);
            PassedOverByFocus(MakeButton(*menu.mainMenu_UI, "ClickCoinsGift", Place::At({1, 1}, at, {kGiftWidth, 64}),
                                         "+1000 (video)", [&gift] { gift.ClickCoinsGift(); }, kReward, 24));
        }
    if (menu.SettingPannel) menu.SettingPannel->AddComponent<SettingPanel>();

    if (selection.levelPanel) {
        const PanelButtons buttons = WithYesButton(*selection.levelPanel, "Watch");
        PassedOverByFocus(*buttons.yes);
        auto& offer = selection.levelPanel->AddComponent<LevelPanel>();
        offer.closeBtn = buttons.close;
        offer.yesBtn = buttons.yes;
        offer.levelObj = &selection.gameObject();
    }
    if (selection.gameExplain) {
        const PanelButtons buttons = WithYesButton(*selection.gameExplain, "Start");
        auto& explain = selection.gameExplain->AddComponent<ExplainPanel>();
        explain.closeBtn = buttons.close;
        explain.yesBtn = buttons.yes;
        explain.selectionObj = &selection.gameObject();
    }
}

void AddGamePublisherPanels(GamePlayScript& gamePlay, GameOverScript& result) {
    if (gamePlay.objective_UI) gamePlay.objective_UI->AddComponent<Objective>();
    if (gamePlay.pauseDialog_UI) gamePlay.pauseDialog_UI->AddComponent<PausePanel>();
    if (!result.gameOver_Dialog) return;

    // The double-reward offer: a strip at the foot of the result dialog, shown
    // with it each time; a paid offer hides it.
    GameObject& strip = MakeGroup(*result.gameOver_Dialog, "doubleReward", Place::At({0.5f, 0}, {0, 40}, {860, 70}));
    auto& offer = strip.AddComponent<GameOverPanel>();
    offer.text = &MakeLabel(strip, "text", Place::At({0, 0.5f}, {40, 0}, {480, 60}), "Watch a video for 2000 more cash", 24)
                      .gameObject();
    offer.level6 = &MakeLabel(strip, "level6", Place::At({0, 0.5f}, {40, 0}, {480, 60}), "Every level done!", 24)
                        .gameObject();
    offer.level6->SetActive(false);
    offer.addCoins = &PassedOverByFocus(MakeButton(strip, "addCoins", Place::At({1, 0.5f}, {-40, 0}, {260, 60}), "x2 cash",
                                                   [&offer] { offer.DoubleJiangLi(); }, kReward, 26))
                          .gameObject();
    offer.addCoins->SetActive(false);
}

}  // namespace kw
