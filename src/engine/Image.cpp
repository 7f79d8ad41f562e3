/*
 * Clamps the fill amount; not-a-number is tested first because std::clamp would pass it on.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace kw {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace kw
