#pragma once
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace kw {

// A horizontal slider, minValue at the left edge, maxValue at the right. A press
// sets the value under the pointer and a drag carries it along.
class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;  // called on every change, with the new value
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Kept within minValue..maxValue (rounded when wholeNumbers).
    void setValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Clamped(value); }
    // 0..1 across the range, for drawing the handle.
    float normalizedValue() const;

    void OnPointerDown(const PointerData& pointer) override { FollowPointer(pointer); }
    void OnPointerDrag(const PointerData& pointer) override { FollowPointer(pointer); }
    // A twentieth of the range a step (at least 1 with whole numbers).
    bool OnStep(int direction) override;

private:
    float Clamped(float value) const;
    void FollowPointer(const PointerData& pointer);

    float value_ = 0.0f;
};

}  // namespace kw
