#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Scene.h"

namespace kw {

class HostActivity;

// The game's one door to the phone-side host activity: rewarded videos, the
// distribution channel, and which screen shows. The host is asked only when
// the test switch is off and the engine has one (only the phone does);
// otherwise each call takes its fallback.
class Constant : public Component {
public:
    // The live bridge: the first to wake while no live one exists. Reads null
    // once it is destroyed, until another bridge wakes.
    static Ref<Constant>& instance;

    bool isTest = true;               // the test switch: never ask the host
    std::string sChannel = "xiaomi";  // the last channel the host named
    // The one pending reward. A paid reward stays registered, so the host's
    // repeated "RewardSuccess" pays it again.
    std::function<void()> rewardEvent;

    void Awake() override;

    // Registers `call` as the only pending reward, then asks the host for a
    // video; without a host the reward is paid at once.
    void openVideo(std::function<void()> call);
    // The host's channel (remembered in sChannel); "none" with the test switch
    // on, else the last known channel when there is no host.
    std::string getChannel();
    // Tells the host which screen shows (codes 1 to 9); nothing without a host.
    void changeState(std::int32_t num);
    void wuchu();

    // Runs the pending reward, if the scene that asked for it is still loaded:
    // a reward captures that scene's objects, which die with it.
    void PayReward();

private:
    HostActivity* host() const;

    Ref<Scene> rewardScene_;
};

}  // namespace kw
