#pragma once
#include <string_view>

#include "engine/Component.h"

namespace kw {

// The receiver of the host's "RewardSuccess", on the persistent object named
// "RewardNode": pays the pending reward of the live bridge on the main thread.
// (The keyboard's Delete key does not erase the saved game here: an unasked
// reset of every preference is no feature for a player.)
class RewardNode : public Component {
public:
    void RewardSuccess();
    bool ReceiveMessage(std::string_view method) override;
};

}  // namespace kw
