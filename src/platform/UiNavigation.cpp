// The UI without a pointer: focus moves, presses and the keys of shortcuts.
#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Joystick.h"
#include "platform/KeyShortcut.h"
#include "platform/UiSystem.h"

namespace kw {

namespace {

// Keeps the reading order of `reach`; joysticks drop out, as they take no focus.
std::vector<Selectable*> SelectablesOf(const std::vector<ReachableControl>& reach) {
    std::vector<Selectable*> out;
    for (const ReachableControl& r : reach)
        if (auto* s = dynamic_cast<Selectable*>(r.control)) out.push_back(s);
    return out;
}

bool HasJoystick(const std::vector<ReachableControl>& reach) {
    return std::any_of(reach.begin(), reach.end(), [](const ReachableControl& r) { return dynamic_cast<Joystick*>(r.control); });
}

bool Used(const std::vector<Key>& used, Key key) { return std::find(used.begin(), used.end(), key) != used.end(); }

}  // namespace

void UiSystem::FocusOn(Selectable* control) {
    Select(control);
    // For a control that is not a field the cast gives null, which ends any editing in progress.
    Focus(dynamic_cast<InputField*>(control));
    focusRingShown_ = true;
}

void UiSystem::MoveFocus(int step) {
    const std::vector<Selectable*> order = SelectablesOf(Reachable());
    focusRingShown_ = true;
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), selected());
    const int count = static_cast<int>(order.size());
    // With nothing selected, a step of 1 starts at 0 and a step of -1 stays -1, which wraps to the
    // last control. The double modulo is needed because % keeps the sign: with 4 controls, -1
    // becomes 3 and 4 becomes 0.
    int index = at == order.end() ? (step > 0 ? step - 1 : step) : static_cast<int>(at - order.begin()) + step;
    index = ((index % count) + count) % count;
    FocusOn(order[size_t(index)]);
}

void UiSystem::Submit() {
    const std::vector<Selectable*> order = SelectablesOf(Reachable());
    focusRingShown_ = true;
    Selectable* current = selected();
    // A selection that is gone or out of reach is not pressed; this key only brings the focus to
    // the first control.
    if (std::find(order.begin(), order.end(), current) == order.end()) {
        if (!order.empty()) FocusOn(order.front());
        return;
    }
    if (auto* field = dynamic_cast<InputField*>(current)) return Focus(field);
    current->OnSubmit();
}

bool UiSystem::PressShortcuts(const Input& input, const std::vector<ReachableControl>& reach, std::vector<Key>& used) {
    bool pressed = false;
    for (Selectable* control : SelectablesOf(reach)) {
        const auto* shortcut = control->gameObject().GetComponent<KeyShortcut>();
        if (!shortcut || !shortcut->enabled()) continue;
        const std::vector<Key> keys = shortcut->KeysDown(input);
        if (keys.empty() && !shortcut->PadDown(input)) continue;
        // Noted so that the same key press does not also move the focus or submit in HandleKeys.
        used.insert(used.end(), keys.begin(), keys.end());
        control->OnSubmit();
        pressed = true;
    }
    return pressed;
}

void UiSystem::HandleKeys(Input& input) {
    // Sampled once at the start: a field that gains focus further down does not change how this
    // frame's keys are read.
    const bool typing = focused() != nullptr;
    const std::vector<ReachableControl> reach = Reachable();
    // Arrows go to the game when a joystick is reachable or there is nothing to focus; on a screen
    // with only buttons they move the focus.
    const bool arrowsSteer = HasJoystick(reach) || SelectablesOf(reach).empty();
    input.SetKeysSteer(!typing && arrowsSteer);

    std::vector<Key> used;
    if (!typing) PressShortcuts(input, reach, used);
    // While the ring shows, the focus follows what the player can reach (a dialog opened or closed).
    if (focusRingShown_) {
        const std::vector<Selectable*> order = SelectablesOf(reach);
        if (!order.empty() && std::find(order.begin(), order.end(), selected()) == order.end()) FocusOn(order.front());
    }

    const auto down = [&](Key key) { return input.GetKeyDown(key) && !Used(used, key); };
    // While typing, Up and Down still leave the field, but Left and Right do not move the focus.
    const bool arrowsMove = typing || !arrowsSteer;
    int step = 0;
    if (down(Key::Tab)) step = input.GetKey(Key::Shift) ? -1 : 1;
    if (input.GetPadDown(PadButton::DpadUp) || (arrowsMove && down(Key::Up))) step = -1;
    if (input.GetPadDown(PadButton::DpadDown) || (arrowsMove && down(Key::Down))) step = 1;
    int sideways = 0;
    if (input.GetPadDown(PadButton::DpadLeft) || (!typing && !arrowsSteer && down(Key::Left))) sideways = -1;
    if (input.GetPadDown(PadButton::DpadRight) || (!typing && !arrowsSteer && down(Key::Right))) sideways = 1;
    // The focused control is offered the sideways step first; only if it declines, or no ring
    // shows, does the step move the focus.
    if (sideways && !(selected() && focusRingShown_ && selected()->OnStep(sideways))) step = sideways;
    if (step) MoveFocus(step);

    // Runs after the move, so Tab and Return in one frame press the newly focused control. While
    // typing, Return ends the editing instead.
    if (typing && (input.GetKeyDown(Key::Return) || input.GetPadDown(PadButton::A))) PressReturn();
    else if (!typing && (down(Key::Return) || down(Key::Space) || input.GetPadDown(PadButton::A))) Submit();
}

}  // namespace kw
