#include "engine/Toggle.h"

namespace kw {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (on && groupPartner && groupPartner != this) groupPartner->setIsOn(false);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerUp(const PointerData&, bool over) {
    if (over) Click();
}

void Toggle::Click() {
    if (!IsInteractable()) return;
    // A pair always keeps one of its two on.
    if (isOn_ && groupPartner) return;
    setIsOn(!isOn_);
}

}  // namespace kw
