#include "host/Constant.h"

#include "engine/Engine.h"
#include "engine/HostActivity.h"
#include "engine/RunValue.h"

namespace kw {

namespace {
RunValue<Ref<Constant>> liveBridge;
}  // namespace

Ref<Constant>& Constant::instance = liveBridge.value;

void Constant::Awake() {
    if (!instance) instance = this;
}

HostActivity* Constant::host() const { return isTest ? nullptr : engine().host(); }

void Constant::openVideo(std::function<void()> call) {
    // The newest request replaces any older one, paid or not.
    rewardEvent = std::move(call);
    Scene* asking = engine().activeScene();
    rewardScene_ = asking ? asking : &engine().persistentScene();
    if (HostActivity* h = host()) {
        h->openVideo();
        return;
    }
    PayReward();
}

void Constant::PayReward() {
    if (!rewardEvent) return;
    if (!rewardScene_) {
        // The scene that asked has been unloaded: nothing is left to pay into.
        rewardEvent = nullptr;
        return;
    }
    // A copy, so a reward that asks for the next video cannot destroy itself mid-call.
    const std::function<void()> reward = rewardEvent;
    reward();
}

std::string Constant::getChannel() {
    if (HostActivity* h = host()) {
        sChannel = h->getChannel();
        return sChannel;
    }
    return isTest ? "none" : sChannel;
}

void Constant::changeState(std::int32_t num) {
    if (HostActivity* h = host()) h->changeState(num);
}

void Constant::wuchu() {
    if (HostActivity* h = host()) h->wuchu();
}

}  // namespace kw
