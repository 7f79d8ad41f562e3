#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace kw {

class Button;
class GameObject;

// The unlock offer of the level selection: a finished video opens every level
// up to level 7 (lowering a higher stored level to 7) and closes the offer.
class LevelPanel : public Component {
public:
    static constexpr std::int32_t kUnlockedLevel = 7;

    Button* closeBtn = nullptr;
    Button* yesBtn = nullptr;
    GameObject* levelObj = nullptr;  // carries the LevelSelectionScript

    void Start() override;

private:
    void UnlockReward();
};

}  // namespace kw
