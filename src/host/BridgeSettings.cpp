#include "host/BridgeSettings.h"

#include "host/Constant.h"
#include "host/RewardNode.h"
#include "engine/Engine.h"
#include "engine/RunValue.h"

namespace kw {

namespace {
RunValue<BridgeSettings> settings;
}  // namespace

BridgeSettings& BridgeSettings::Current() { return settings.value; }

void BridgeSettings::UseChannel(std::string name) {
    Current().isTest = false;
    Current().sChannel = std::move(name);
}

GameObject& EnsureBridge(Engine& engine) {
    Scene& persistent = engine.persistentScene();
    if (GameObject* existing = persistent.Find(kRewardNodeObject)) return *existing;
    // Made straight in the scene that outlives loads, so it is awake (and
    // Constant::instance set) before the scene being built wakes.
    GameObject& object = persistent.CreateObject(kRewardNodeObject);
    Constant& bridge = object.AddComponent<Constant>();
    bridge.isTest = BridgeSettings::Current().isTest;
    bridge.sChannel = BridgeSettings::Current().sChannel;
    object.AddComponent<RewardNode>();
    return object;
}

std::string CurrentChannel(Engine& engine) {
    Constant* bridge = Constant::instance.get();
    if (!bridge) bridge = EnsureBridge(engine).GetComponent<Constant>();
    return bridge ? bridge->getChannel() : std::string();
}

}  // namespace kw
