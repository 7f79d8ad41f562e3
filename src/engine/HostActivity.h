#pragma once
#include <cstdint>
#include <string>

namespace kw {

// The phone-side host activity: rewarded videos, the distribution channel, and
// which screen shows. The desktop has none; tests use a scriptable fake.
// A finished video is answered by the host sending "RewardSuccess" to a named
// scene object through Engine::SendMessage.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void openVideo() = 0;
    virtual std::string getChannel() = 0;
    virtual void changeState(std::int32_t code) = 0;
    virtual void wuchu() = 0;
};

}  // namespace kw
