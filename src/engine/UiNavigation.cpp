// The UI without a pointer: focus moves, presses and the keys of shortcuts.
#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Joystick.h"
#include "engine/KeyShortcut.h"
#include "engine/UiSystem.h"

namespace kw {

namespace {

std::vector<Selectable*> SelectablesOf(const std::vector<ReachableControl>& reach) {
    std::vector<Selectable*> out;
    for (const ReachableControl& r : reach)
        if (auto* s = dynamic_cast<Selectable*>(r.control)) out.push_back(s);
    return out;
}

bool HasJoystick(const std::vector<ReachableControl>& reach) {
    return std::any_of(reach.begin(), reach.end(), [](const ReachableControl& r) { return dynamic_cast<Joystick*>(r.control); });
}

bool Contains(const std::vector<Selectable*>& order, const Selectable* control) {
    return std::find(order.begin(), order.end(), control) != order.end();
}

// The controls that may take the focus by themselves, in reading order.
std::vector<Selectable*> Candidates(const std::vector<Selectable*>& order) {
    std::vector<Selectable*> out;
    std::copy_if(order.begin(), order.end(), std::back_inserter(out),
                 [](const Selectable* s) { return s->firstFocus != Selectable::FirstFocus::PassedOver; });
    return out;
}

// Where the focus goes by itself: the first preferred control, else the first
// that is not passed over; none when every one is.
Selectable* FirstFocusOf(const std::vector<Selectable*>& order) {
    const std::vector<Selectable*> candidates = Candidates(order);
    const auto preferred = std::find_if(candidates.begin(), candidates.end(),
                                        [](const Selectable* s) { return s->firstFocus == Selectable::FirstFocus::Preferred; });
    if (preferred != candidates.end()) return *preferred;
    return candidates.empty() ? nullptr : candidates.front();
}

// Where the focus lands from nowhere: as it would go by itself, else on the first control.
Selectable* LandingOf(const std::vector<Selectable*>& order) {
    Selectable* first = FirstFocusOf(order);
    return first ? first : order.front();
}

bool ModalShown(const std::vector<Canvas*>& canvases) {
    for (const Canvas* canvas : canvases) {
        if (!canvas->modal || !canvas->isActiveAndEnabled()) continue;
        for (const Transform* child : canvas->transform().children())
            if (child->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace

void UiSystem::FocusOn(Selectable* control) {
    Select(control);
    Focus(dynamic_cast<InputField*>(control));
    focusRingShown_ = true;
    ringWaitsInPlay_ = false;
}

void UiSystem::KeepFocusReachable(const std::vector<ReachableControl>& reach) {
    const std::vector<Selectable*> order = SelectablesOf(reach);
    if (focusRingShown_ ? Contains(order, selected()) : !ringWaitsInPlay_) return;
    Selectable* first = FirstFocusOf(order);
    // Back in play (a joystick to steer), the ring waits, hidden, for the
    // player to move it or for the next dialog: a press more than meant after
    // a dialog does nothing. A preferred control (what the story led up to) has it even so.
    const bool inPlay = HasJoystick(reach);
    if (first && (!inPlay || first->firstFocus == Selectable::FirstFocus::Preferred)) return FocusOn(first);
    Select(nullptr);
    Focus(nullptr);
    focusRingShown_ = !inPlay;
    ringWaitsInPlay_ = inPlay;
}

void UiSystem::MoveFocus(int step) {
    const std::vector<Selectable*> order = SelectablesOf(Reachable());
    focusRingShown_ = true;
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), selected());
    const int count = static_cast<int>(order.size());
    if (at == order.end() && step > 0) return FocusOn(LandingOf(order));
    int index = at == order.end() ? step : static_cast<int>(at - order.begin()) + step;
    index = ((index % count) + count) % count;
    FocusOn(order[size_t(index)]);
}

void UiSystem::Submit() {
    const std::vector<Selectable*> order = SelectablesOf(Reachable());
    focusRingShown_ = true;
    Selectable* current = selected();
    if (!Contains(order, current)) {
        if (order.empty()) return;
        // One obvious action (a dialog's OK, a Close): the first press presses it.
        const std::vector<Selectable*> candidates = Candidates(order);
        if (candidates.size() == 1 && !dynamic_cast<InputField*>(candidates.front())) {
            FocusOn(candidates.front());
            return candidates.front()->OnSubmit();
        }
        return FocusOn(LandingOf(order));
    }
    if (auto* field = dynamic_cast<InputField*>(current)) return Focus(field);
    current->OnSubmit();
}

void UiSystem::PressShortcuts(Input& input, const std::vector<ReachableControl>& reach) {
    for (Selectable* control : SelectablesOf(reach)) {
        const auto* shortcut = control->gameObject().GetComponent<KeyShortcut>();
        if (!shortcut || !shortcut->enabled()) continue;
        const std::vector<Key> keys = shortcut->KeysDown(input);
        if (keys.empty() && !shortcut->PadDown(input)) continue;
        for (Key key : keys) input.SpendKey(key);
        for (PadButton button : shortcut->padButtons) input.SpendPad(button);
        control->OnSubmit();
    }
}

void UiSystem::HandleKeys(Input& input) {
    const bool modal = ModalShown(canvases_);
    // With no key or pad button pressed and the ring hidden nothing below acts
    // (the arrows' steering is only read while one is held), so most frames
    // spare the walk over every canvas for the reachable controls.
    if (input.AnyPress() || focusRingShown_ || ringWaitsInPlay_) FollowKeys(input);
    if (modal) input.SpendPresses();
}

void UiSystem::FollowKeys(Input& input) {
    const bool typing = focused() != nullptr;
    const std::vector<ReachableControl> reach = Reachable();
    const bool arrowsSteer = HasJoystick(reach) || SelectablesOf(reach).empty();
    input.SetKeysSteer(!typing && arrowsSteer);

    if (!typing) PressShortcuts(input, reach);
    // While the ring shows, the focus follows what the player can reach (a dialog opened or closed).
    KeepFocusReachable(reach);

    const auto down = [&](Key key) { return input.GetKeyDown(key); };  // after the shortcuts spent theirs
    const bool arrowsMove = typing || !arrowsSteer;
    int step = 0;
    if (down(Key::Tab)) step = input.GetKey(Key::Shift) ? -1 : 1;
    if (input.GetPadDown(PadButton::DpadUp) || (arrowsMove && down(Key::Up))) step = -1;
    if (input.GetPadDown(PadButton::DpadDown) || (arrowsMove && down(Key::Down))) step = 1;
    int sideways = 0;
    if (input.GetPadDown(PadButton::DpadLeft) || (!typing && !arrowsSteer && down(Key::Left))) sideways = -1;
    if (input.GetPadDown(PadButton::DpadRight) || (!typing && !arrowsSteer && down(Key::Right))) sideways = 1;
    if (sideways && !(selected() && focusRingShown_ && selected()->OnStep(sideways))) step = sideways;
    if (step) MoveFocus(step);

    if (typing && (input.GetKeyDown(Key::Return) || input.GetPadDown(PadButton::A))) PressReturn();
    else if (!typing && (down(Key::Return) || down(Key::Space) || input.GetPadDown(PadButton::A))) Submit();
}

void UiSystem::BeforeDraw() {
    // A dialog opened or closed by this frame's updates: the ring is drawn where the player can reach.
    if (focusRingShown_ || ringWaitsInPlay_) KeepFocusReachable(Reachable());
}

}  // namespace kw
