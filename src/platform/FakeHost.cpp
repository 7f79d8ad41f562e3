/*
 * Passes the reward message to the engine by receiver name; this send is not added to the recorded
 * calls.
 */
#include "platform/FakeHost.h"

#include "platform/Engine.h"

namespace kw {

void FakeHost::SendRewardSuccess(const std::string& receiverName) { engine_.SendMessage(receiverName, "RewardSuccess"); }

}  // namespace kw
