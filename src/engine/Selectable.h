#pragma once
#include <glm/vec2.hpp>

#include "engine/Color32.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace kw {

class Image;

// Where a pointer is, for the control it reached: in its root canvas's units,
// with the control's own rectangle in the same units.
struct PointerData {
    glm::vec2 canvasPoint{0.0f};
    UiRect rect;
};

// The tints of a control's target graphic in its states (multiplied over the
// graphic's own colour when drawn).
struct ColorBlock {
    Color32 normalColor = Color32::White();
    Color32 pressedColor = {200, 200, 200, 255};
    Color32 selectedColor = {245, 245, 245, 255};
    Color32 disabledColor = {200, 200, 200, 128};
};

// A control the pointer can use: button, toggle, slider, input field. A control
// that is not interactable still covers what lies under it, but does nothing.
class Selectable : public Component {
public:
    // How the focus treats the control when it moves by itself (a screen or a
    // dialog shown or closed) or lands from nowhere: the first control in
    // reading order takes it, a preferred one before the rest; one passed over
    // (a reward that spends a video, a break's Skip) has it only when the
    // player moves the focus there.
    enum class FirstFocus { InTurn, Preferred, PassedOver };

    bool interactable = true;
    FirstFocus firstFocus = FirstFocus::InTurn;
    Image* targetGraphic = nullptr;  // the image the state tints
    ColorBlock colors;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Makes this the UI's one selected control.
    void Select();
    bool isSelected() const;
    // Held down by a pointer right now (for drawing).
    bool isPressed() const { return pressed_; }
    // The mouse rests over it (for drawing).
    bool isHovered() const;
    // The tint for the current state: disabled, pressed, selected or normal.
    Color32 currentTint() const;

    // The keyboard or pad pressed it while it had the focus.
    virtual void OnSubmit() {}
    // Left (-1) or right (+1) while it has the focus: true when the control
    // takes the step itself (a slider), false when it moves the focus on.
    virtual bool OnStep(int /*direction*/) { return false; }

    // Pointer routing; the UI system calls these on an interactable control.
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerDrag(const PointerData&) {}
    // `over`: released over this control (a click) rather than elsewhere.
    virtual void OnPointerUp(const PointerData&, bool /*over*/) {}

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace kw
