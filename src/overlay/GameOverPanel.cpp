/*
 * Prepares the result panel whenever it is enabled and pays the video reward from the callback,
 * which also hides the panel.
 */
#include "overlay/GameOverPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

void GameOverPanel::OnEnable() {
    // The text goes only if level6 is showing in the hierarchy.
    if (level6 && level6->activeInHierarchy() && text) text->SetActive(false);
    if (addCoins) addCoins->SetActive(true);
    engine().time().timeScale = 1;
    Bridge(engine()).changeState(kShownState);
}

void GameOverPanel::DoubleJiangLi() {
    Bridge(engine()).openVideo([this] {
        AddCash(engine(), kDoubleReward);
        gameObject().SetActive(false);
    });
}

}  // namespace kw
