/*
 * Reaches the host through a Bridge built afresh for each call.
 */
#include "overlay/WuChu.h"

#include "host/Constant.h"
#include "host/PublisherBridge.h"
#include "engine/Engine.h"

namespace kw {

void WuChu::ChangeWuchu() { Bridge(engine()).wuchu(); }

}  // namespace kw
