/*
 * Wires both buttons at start: closing hides the panel unpaid, while accepting opens a video and
 * leaves the payment and the hiding to its callback.
 */
#include "overlay/CoinsPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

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
