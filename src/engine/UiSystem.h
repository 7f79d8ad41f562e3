#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"

namespace kw {

class Canvas;
class Component;
class Engine;
class GameObject;
class InputField;

// What lies under a screen point: the top-most raycast target of the top-most
// canvas, and the control it belongs to (itself or its nearest parent control),
// which is null when the target belongs to none.
struct UiHit {
    GameObject* target = nullptr;
    Component* control = nullptr;  // a Selectable or a Joystick
    Canvas* canvas = nullptr;
    glm::vec2 canvasPoint{0.0f};
};

// A raycast target and its rectangle in its canvas's units.
struct UiTarget {
    GameObject* object;
    UiRect rect;
};
// One canvas's raycast targets in drawing order (later ones on top).
struct UiLayer {
    Canvas* canvas;
    float scale;  // screen pixels a canvas unit
    std::vector<UiTarget> targets;
};
// A control the player can reach now: shown, interactable and with its centre
// not covered by anything; its rectangle in screen pixels.
struct ReachableControl {
    Component* control;  // a Selectable or a Joystick
    UiRect rect;
};

// Routes the pointers of each frame to the canvases' widgets, at the start of the
// frame, so that a click takes effect within the frame it is read in.
// Top-most means: the canvas with the highest sorting order, then within it the
// widget latest in the hierarchy. Hidden widgets and disabled components are not
// there for the pointer; a control that is not interactable covers what is under
// it but does nothing. A press on an empty area hits nothing (and deselects).
//
// Without a pointer: Tab (Shift+Tab back), the pad's D-pad and, where no
// joystick can be reached, the arrows move the focus through the reachable
// controls in reading order; Return, Space or the pad's A press the focused
// one (a field's editing begins as the focus lands on it); a focused slider
// takes Left and Right as steps. The focus ring shows from the first such key
// until the next pointer press, and while it shows the focus never rests on a
// control the player cannot reach, on any frame drawn: it moves to where the
// focus goes by itself (see Selectable::FirstFocus), or, where a joystick can
// be reached (the player is back in play), hides until the next focus key or
// the next dialog. From nowhere, the first
// Tab lands there too, and the first Return or A presses the screen's one
// obvious action (the only control that may take the focus by itself) or
// else shows the focus there. While a modal canvas shows, the frame's key and
// pad presses go no further than the UI.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void BeginFrame() override;
    void BeforeDraw() override;

    UiHit HitTest(glm::vec2 screenPoint) const;
    // The controls the player can reach now, in reading order: rows from the
    // top, each from the left.
    std::vector<ReachableControl> Reachable() const;
    // Routes one pointer event now, as the frame does; returns the control the
    // event reached (for a release: the one the press had reached).
    Component* Route(const PointerEvent& event);

    // The enabled canvases on active objects, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    Selectable* selected() const { return selected_.get(); }
    void Select(Selectable* control);
    InputField* focused() const;
    // Under the resting mouse: the interactable control a press would reach.
    Selectable* hovered() const { return hovered_.get(); }
    bool focusRingShown() const { return focusRingShown_; }
    // Moves the focus `step` places through the reachable controls (negative:
    // back), wrapping round; from none, forward lands on the first.
    void MoveFocus(int step);
    // Presses the focused control as Return does; with none reachable, the
    // screen's one obvious action, or else the focus goes where it would by itself.
    void Submit();
    // Text typed at the keyboard, to the focused field; Return ends its editing.
    void Type(std::string_view utf8);
    void PressBackspace();
    void PressReturn();

private:
    std::vector<UiLayer> Layers() const;
    UiHit TopAt(const std::vector<UiLayer>& layers, glm::vec2 screenPoint) const;
    void HandleKeys(Input& input);
    // The keys' and the pad's work of a frame that needs the reachable controls.
    void FollowKeys(Input& input);
    void PressShortcuts(Input& input, const std::vector<ReachableControl>& reach);
    void FocusOn(Selectable* control);
    // While the ring shows: off a control the player cannot reach, to where the focus goes by itself.
    void KeepFocusReachable(const std::vector<ReachableControl>& reach);
    void UpdateHover(const Input& input);
    void Press(const PointerEvent& event, const UiHit& hit);
    void Focus(InputField* field);
    PointerData DataFor(Component& control, glm::vec2 screenPoint) const;

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::map<int, Ref<Component>> pressed_;  // by pointer id
    Ref<Selectable> selected_;
    Ref<InputField> focused_;
    Ref<Selectable> hovered_;
    bool focusRingShown_ = false;
    bool ringWaitsInPlay_ = false;  // hidden back in play by keys or the pad, not by a pointer
};

// Pointer ids the drivers below use, apart from the mouse (0) and touches.
inline constexpr int kDriverPointer = -1;
inline constexpr int kDriverJoystickPointer = -2;

// Drivers for tests and scripted play. They go through the same pointer path as
// a player's touch, at once (between frames), so the next frame sees the result.
//
// Presses and releases the centre of the active, interactable button of that name
// (any such object of the name) or path. True when the press reached that button
// and it clicked; false when there is none, or another widget covered it (the
// click then went to that widget, as a touch would).
bool ClickButton(Engine& engine, std::string_view nameOrPath);
// Where a player would press for the control of that name or path, in screen
// pixels (origin bottom-left): the usable one of several of the name, else the
// first shown object of it (a button not due yet, a picture that takes a press);
// none when nothing of it shows or it lies under no canvas.
std::optional<UiRect> PressPlace(Engine& engine, std::string_view nameOrPath);
// Focuses the input field of that name or path with a press, clears it and types
// `text` (as the keyboard would: the field's limit and content type apply). True
// when the field took the focus.
bool TypeInto(Engine& engine, std::string_view nameOrPath, std::string_view text);
// Presses the first live joystick at its centre and drags to `axes` (each -1..1)
// of its radius; the drag holds until ReleaseJoystick. True when it was reached.
bool HoldJoystick(Engine& engine, glm::vec2 axes);
void ReleaseJoystick(Engine& engine);

}  // namespace kw
