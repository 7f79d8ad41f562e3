/*
 * Reports the panel to the bridge each time it is enabled, after checking the channel.
 */
#include "overlay/Objective.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Engine.h"

namespace kw {

void Objective::OnEnable() {
    Constant& bridge = Bridge(engine());
    if (bridge.getChannel() == "overseas") bridge.changeState(kShownState);
}

}  // namespace kw
