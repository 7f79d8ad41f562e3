/*
 * Each enabling reports through the bridge; without a host nothing happens.
 */
#include "host/PausePanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "platform/Engine.h"

namespace kw {

void PausePanel::OnEnable() { Bridge(engine()).changeState(kShownState); }

}  // namespace kw
