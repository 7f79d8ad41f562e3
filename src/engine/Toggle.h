#pragma once
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace kw {

// An on/off box. A click flips it. With a group partner the two are a pair: the
// one turned on turns the other off, and a click on the one that is on leaves it on.
class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;  // called on every change, with the new state
    Toggle* groupPartner = nullptr;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerUp(const PointerData&, bool over) override;
    void OnSubmit() override { Click(); }

private:
    void Click();
    bool isOn_ = false;
};

}  // namespace kw
