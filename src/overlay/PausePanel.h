#pragma once
#include "engine/Component.h"

namespace kw {

// Tells the host the pause panel shows.
class PausePanel : public Component {
public:
    static constexpr int kShownState = 4;
    void OnEnable() override;
};

}  // namespace kw
