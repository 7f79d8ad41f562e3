#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/HostActivity.h"

namespace kw {

class Engine;

// A stand-in for the phone-side host: keeps every call in order, answers the
// channel it is given, and can answer a video as the phone does, by sending
// "RewardSuccess" to a named object (delivered at the next frame).
class FakeHost : public HostActivity {
public:
    struct Call {
        std::string name;      // "openVideo", "getChannel", "changeState", "wuchu"
        std::string argument;  // changeState's code in decimal; empty for the others
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit FakeHost(Engine& engine, std::string channel = "none") : engine_(engine), channel_(std::move(channel)) {}

    void openVideo() override { calls_.push_back({"openVideo", {}}); }
    std::string getChannel() override {
        calls_.push_back({"getChannel", {}});
        return channel_;
    }
    void changeState(std::int32_t code) override { calls_.push_back({"changeState", std::to_string(code)}); }
    void wuchu() override { calls_.push_back({"wuchu", {}}); }

    void setChannel(std::string channel) { channel_ = std::move(channel); }
    const std::string& channel() const { return channel_; }

    const std::vector<Call>& calls() const { return calls_; }
    // Calls made since the previous call.
    std::vector<Call> TakeNew();

    // The host's answer to a video watched to the end.
    void SendRewardSuccess(const std::string& receiverName);

private:
    Engine& engine_;
    std::string channel_;
    std::vector<Call> calls_;
    size_t taken_ = 0;
};

}  // namespace kw
