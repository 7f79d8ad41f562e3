/*
 * Reports its state each time the panel is enabled, not just once.
 */
#include "overlay/PausePanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Engine.h"

namespace kw {

void PausePanel::OnEnable() { Bridge(engine()).changeState(kShownState); }

}  // namespace kw
