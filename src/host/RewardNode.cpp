/*
 * Turns the host's message into a payout; it creates no bridge, so without a live one nothing is
 * paid.
 */
#include "host/RewardNode.h"

#include "host/Constant.h"

namespace kw {

void RewardNode::RewardSuccess() {
    if (Constant* bridge = Constant::instance.get()) bridge->PayReward();
}

bool RewardNode::ReceiveMessage(std::string_view method) {
    if (method != "RewardSuccess") return false;
    RewardSuccess();
    return true;
}

}  // namespace kw
