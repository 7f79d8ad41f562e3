#pragma once
#include "engine/Component.h"

namespace kw {

class Button;
class GameObject;

// The publisher's part of the result panel: reports itself to the host, makes
// sure time runs, and offers a flat double reward for a video.
class GameOverPanel : public Component {
public:
    static constexpr int kDoubleReward = 2000;
    static constexpr int kShownState = 5;

    GameObject* text = nullptr;
    GameObject* level6 = nullptr;   // showing after the last level: the next-level text goes
    GameObject* addCoins = nullptr;

    void OnEnable() override;
    void DoubleJiangLi();
};

}  // namespace kw
