/*
 * Wires the offer's two buttons: closing just hides the panel, while accepting requests a video,
 * and both the cash and the hiding wait for its callback.
 */
#include "host/CoinsPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kw {

void CoinsPanel::Start() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { gameObject().SetActive(false); });
    if (yesBtn)
        yesBtn->onClick.AddListener([this] {
            Bridge(engine()).openVideo([this] {
                AddCash(engine(), kGift);
                gameObject().SetActive(false);
            });
        });
}

}  // namespace kw
