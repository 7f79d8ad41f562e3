#pragma once
#include "engine/Component.h"

namespace kw {

// The coin gift, a button bound in the scene: every finished video adds the
// gift again; nothing closes.
class Coins : public Component {
public:
    static constexpr int kGift = 1000;

    void ClickCoinsGift();
};

}  // namespace kw
