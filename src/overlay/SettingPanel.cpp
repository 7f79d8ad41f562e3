/*
 * Sends its state to the bridge every time the panel is enabled.
 */
#include "overlay/SettingPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Engine.h"

namespace kw {

void SettingPanel::OnEnable() { Bridge(engine()).changeState(kShownState); }

}  // namespace kw
