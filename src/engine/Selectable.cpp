/*
 * Asks the UI system which control is selected or hovered, and picks the tint from that and the
 * control's own flags.
 */
#include "engine/Selectable.h"

#include "engine/Engine.h"
#include "engine/UiSystem.h"

namespace kw {

void Selectable::Select() { engine().system<UiSystem>().Select(this); }

bool Selectable::isSelected() const { return engine().system<UiSystem>().selected() == this; }

bool Selectable::isHovered() const { return engine().system<UiSystem>().hovered() == this; }

Color32 Selectable::currentTint() const {
    // The order is the priority: a selected control held down shows as pressed.
    if (!IsInteractable()) return colors.disabledColor;
    if (pressed_) return colors.pressedColor;
    if (isSelected()) return colors.selectedColor;
    return colors.normalColor;
}

}  // namespace kw
