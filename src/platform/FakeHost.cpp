#include "platform/FakeHost.h"

#include "platform/Engine.h"

namespace kw {

std::vector<FakeHost::Call> FakeHost::TakeNew() {
    std::vector<Call> fresh(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    return fresh;
}

void FakeHost::SendRewardSuccess(const std::string& receiverName) { engine_.SendMessage(receiverName, "RewardSuccess"); }

}  // namespace kw
