#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HostActivity.h"
#include "engine/RecentRecords.h"

namespace kw {

class Engine;

// A stand-in for the phone-side host: keeps every call in order (a long run,
// the newest ones), answers the
// channel it is given, and can answer a video as the phone does, by sending
// "RewardSuccess" to a named object (delivered at the next frame).
class FakeHost : public HostActivity {
public:
    struct Call {
        std::string name;      // "openVideo", "getChannel", "changeState", "wuchu"
        std::string argument;  // changeState's code in decimal; empty for the others
        friend bool operator==(const Call&, const Call&) = default;
    };

    static constexpr size_t kKeptCalls = 1024;

    explicit FakeHost(Engine& engine, std::string channel = "none") : engine_(engine), channel_(std::move(channel)) {}

    void openVideo() override { calls_.Add({"openVideo", {}}); }
    std::string getChannel() override {
        calls_.Add({"getChannel", {}});
        return channel_;
    }
    void changeState(std::int32_t code) override { calls_.Add({"changeState", std::to_string(code)}); }
    void wuchu() override { calls_.Add({"wuchu", {}}); }

    void setChannel(std::string channel) { channel_ = std::move(channel); }
    const std::string& channel() const { return channel_; }

    const std::vector<Call>& calls() const { return calls_.kept(); }
    // Calls made since the previous call; `missed` as in RecentRecords.
    std::vector<Call> TakeNew(size_t* missed = nullptr) { return calls_.TakeNew(missed); }

    // The host's answer to a video watched to the end.
    void SendRewardSuccess(const std::string& receiverName);

private:
    Engine& engine_;
    std::string channel_;
    RecentRecords<Call> calls_{kKeptCalls};
};

}  // namespace kw
