#pragma once
#include "engine/Component.h"

namespace kw {

class Button;
class GameObject;

// A cash offer: a finished video adds the gift and closes the offer.
class CoinsPanel : public Component {
public:
    static constexpr int kGift = 1000;

    Button* closeBtn = nullptr;
    Button* yesBtn = nullptr;

    void Start() override;
};

}  // namespace kw
