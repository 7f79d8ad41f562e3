/*
 * Turns pointer positions and focus steps into a value, all through setValue, which clamps and
 * notifies only on a change.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

namespace kw {

float Slider::Clamped(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, and as NaN equals nothing, setValue would then notify on
    // each call.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value) {
    value = Clamped(value);
    if (value == value_) return;
    value_ = value;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::OnStep(int direction) {
    if (!IsInteractable()) return false;
    float step = std::abs(maxValue - minValue) / 20.0f;
    // A range of 0..4 gives 0.2, which rounds to 0 and would never move.
    if (wholeNumbers) step = std::max(1.0f, std::round(step));
    // With minValue above maxValue the sign flips, so right still heads for maxValue.
    setValue(value_ + step * static_cast<float>(direction) * (maxValue < minValue ? -1.0f : 1.0f));
    return true;
}

void Slider::FollowPointer(const PointerData& pointer) {
    const float width = pointer.rect.size().x;
    if (width <= 0) return;
    const float t = std::clamp((pointer.canvasPoint.x - pointer.rect.min.x) / width, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

}  // namespace kw
