/*
 * Each enabling asks for the channel anew and reports only when it is "overseas".
 */
#include "host/Objective.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "platform/Engine.h"

namespace kw {

void Objective::OnEnable() {
    Constant& bridge = Bridge(engine());
    if (bridge.getChannel() == "overseas") bridge.changeState(kShownState);
}

}  // namespace kw
