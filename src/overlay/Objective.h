#pragma once
#include "engine/Component.h"

namespace kw {

// Tells the host the objective panel shows, on the overseas channel only.
class Objective : public Component {
public:
    static constexpr int kShownState = 8;
    void OnEnable() override;
};

}  // namespace kw
