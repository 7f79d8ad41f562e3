/*
 * Adds the gift inside the video callback, so a click alone pays nothing.
 */
#include "overlay/Coins.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Engine.h"

namespace kw {

void Coins::ClickCoinsGift() {
    Bridge(engine()).openVideo([this] { AddCash(engine(), kGift); });
}

}  // namespace kw
