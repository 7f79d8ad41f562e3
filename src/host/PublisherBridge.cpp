/*
 * Hands out the live bridge, making one through EnsureBridge when none is alive, and adds reward
 * cash to the saved preferences, reading the stored amount afresh each time.
 */
#include "host/PublisherBridge.h"

#include "host/BridgeSettings.h"
#include "host/CashMath.h"
#include "host/Constant.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/PrefKeys.h"

namespace kw {

Constant& Bridge(Engine& engine) {
    if (Constant* live = Constant::instance.get()) return *live;
    return *EnsureBridge(engine).GetComponent<Constant>();
}

void AddCash(Engine& engine, std::int32_t amount) {
    Preferences& prefs = engine.prefs();
    prefs.SetInt(PrefKeys::cash, SaturatingAdd(prefs.GetInt(PrefKeys::cash), amount));
}

}  // namespace kw
