#pragma once
#include "platform/Selectable.h"
#include "platform/UiEvent.h"

namespace kw {

// A push button: a press and a release over it, while interactable, calls every
// onClick listener.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerUp(const PointerData&, bool over) override {
        if (over && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace kw
