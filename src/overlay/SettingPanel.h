#pragma once
#include "engine/Component.h"

namespace kw {

// Tells the host the settings panel shows.
class SettingPanel : public Component {
public:
    static constexpr int kShownState = 9;
    void OnEnable() override;
};

}  // namespace kw
