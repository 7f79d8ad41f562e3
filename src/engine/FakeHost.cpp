/*
 * Answers through the engine's message queue rather than calling the receiver directly.
 */
#include "engine/FakeHost.h"

#include "engine/Engine.h"

namespace kw {

void FakeHost::SendRewardSuccess(const std::string& receiverName) { engine_.SendMessage(receiverName, "RewardSuccess"); }

}  // namespace kw
