/*
 * Each enabling reports through the bridge, and without a host nothing happens.
 */
#include "host/SettingPanel.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "platform/Engine.h"

namespace kw {

void SettingPanel::OnEnable() { Bridge(engine()).changeState(kShownState); }

}  // namespace kw
