#pragma once
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace kw {

// A push button: a press and a release over it (or the keyboard's or pad's
// press while it has the focus), while interactable, calls every onClick listener. onPointerDown and onPointerUp tell a button that is held
// (a sprint button) when the hold begins and ends; a button switched off while
// held ends its hold then.
class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    void OnPointerDown(const PointerData&) override {
        if (IsInteractable()) onPointerDown.Invoke();
    }
    void OnPointerUp(const PointerData&, bool over) override {
        onPointerUp.Invoke();
        if (over && IsInteractable()) onClick.Invoke();
    }
    void OnSubmit() override {
        if (IsInteractable()) onClick.Invoke();
    }
    void OnDisable() override {
        if (isPressed()) onPointerUp.Invoke();
    }
};

}  // namespace kw
