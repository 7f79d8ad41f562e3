#pragma once
#include "engine/Graphic.h"
#include "engine/Picture.h"

namespace kw {

enum class FillMethod { None, Horizontal };

// A picture (a sprite) or, without one, a plain rectangle of `color`; `color`
// tints the sprite. A horizontal fill shows the left `fillAmount` of it.
class Image : public Graphic {
public:
    Sprite sprite;  // no picture: a plain colour
    FillMethod fillMethod = FillMethod::None;

    bool hasSprite() const { return sprite.picture != nullptr; }

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1 (a rounding 1.0004 is stored as 1; not-a-number as 0).
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace kw
