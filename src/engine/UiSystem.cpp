/*
 * Finds which control lies under a screen point and carries pointer, text and hover input to it.
 * Layers takes a snapshot of the hit areas per canvas, TopAt searches it from the top down, and
 * Route remembers in pressed_ which control each pointer went down on, so later moves and the
 * release reach that same control. BeginFrame feeds a frame's input through this path. The free
 * functions at the end drive the UI by object name through the same Route, with pointer ids of
 * their own.
 */
#include "engine/UiSystem.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Joystick.h"

namespace kw {

namespace {

bool IsControl(const Component& c) {
    return c.enabled() && (dynamic_cast<const Selectable*>(&c) || dynamic_cast<const Joystick*>(&c));
}

// A graphic with raycastTarget off lets points through, but an enabled control on the same object
// still makes it a target, even with no graphic at all.
bool IsRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->enabled() && g->raycastTarget) return true;
        } else if (IsControl(*c)) {
            return true;
        }
    }
    return false;
}

// The raycast targets under `object`, whose layout frame is `frame`, in drawing
// order (later ones on top).
void CollectTargets(GameObject& object, const LayoutFrame& frame, std::vector<UiTarget>& out) {
    // Returning before the loop leaves out the whole subtree of an inactive or dying object.
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    // Pushed before its children, so a child comes later in the list and wins over its parent when
    // TopAt walks backwards.
    if (IsRaycastTarget(object)) out.push_back({&object, frame.rect()});
    for (Transform* child : object.transform().children())
        CollectTargets(child->gameObject(), frame.Child(child->gameObject()), out);
}

// The control a target belongs to: on itself or its nearest parent, within its canvas.
Component* ControlOf(GameObject& target, const Canvas& canvas) {
    // A label inside a button thus resolves to the button. The canvas object itself is still
    // examined before the walk stops. Null means a plain graphic, which can be hit without
    // belonging to a control.
    for (Transform* t = &target.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (IsControl(*c)) return c.get();
        if (&t->gameObject() == &canvas.gameObject()) break;
    }
    return nullptr;
}

// Rows from the top of the screen (origin bottom-left), each from the left: a
// control whose centre lies within the height of a row's first one joins that row.
void SortInReadingOrder(std::vector<ReachableControl>& controls) {
    std::stable_sort(controls.begin(), controls.end(),
                     [](const ReachableControl& a, const ReachableControl& b) { return a.rect.max.y > b.rect.max.y; });
    for (auto row = controls.begin(); row != controls.end();) {
        const UiRect& first = row->rect;
        // The list is sorted by top edge, so the row's first control has the highest top. If it
        // spans y 400 to 440, a control centred at 410 joins the row and one centred at 390 ends
        // it. The first one's own centre is not below its bottom edge, so every pass moves on.
        auto end = std::find_if(row, controls.end(), [&](const ReachableControl& c) { return c.rect.center().y < first.min.y; });
        std::stable_sort(row, end, [](const ReachableControl& a, const ReachableControl& b) { return a.rect.min.x < b.rect.min.x; });
        row = end;
    }
}

}  // namespace

std::vector<UiLayer> UiSystem::Layers() const {
    const glm::ivec2 screen = engine_.screenSize();
    std::vector<UiLayer> layers;
    for (Canvas* canvas : Canvas::InDrawOrder(engine_)) {
        UiLayer& layer = layers.emplace_back(UiLayer{canvas, canvas->ScaleFactor(screen), {}});
        CollectTargets(canvas->gameObject(), LayoutFrame::OfCanvas(*canvas, screen), layer.targets);
    }
    return layers;
}

// Target rects are in canvas units, so the point is divided by each layer's scale: (300, 200) at
// scale 2 becomes (150, 100). The first target found ends the search even when it has no control,
// which is how a dialog's background blocks the buttons beneath it. The upper screen edges are
// exclusive.
UiHit UiSystem::TopAt(const std::vector<UiLayer>& layers, glm::vec2 screenPoint) const {
    const glm::ivec2 screen = engine_.screenSize();
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x >= screen.x || screenPoint.y >= screen.y) return {};
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const glm::vec2 canvasPoint = screenPoint / layer->scale;
        for (auto target = layer->targets.rbegin(); target != layer->targets.rend(); ++target)
            if (target->rect.Contains(canvasPoint))
                return {target->object, ControlOf(*target->object, *layer->canvas), layer->canvas, canvasPoint};
    }
    return {};
}

UiHit UiSystem::HitTest(glm::vec2 screenPoint) const { return TopAt(Layers(), screenPoint); }

std::vector<ReachableControl> UiSystem::Reachable() const {
    // One snapshot serves every TopAt check below; HitTest would rebuild the layers for each
    // control.
    const std::vector<UiLayer> layers = Layers();
    std::vector<ReachableControl> out;
    for (const UiLayer& layer : layers)
        for (const UiTarget& target : layer.targets) {
            Component* control = ControlOf(*target.object, *layer.canvas);
            // A target that is only a child graphic of a control is skipped, so a control is
            // listed at most once, with its own rect.
            if (!control || &control->gameObject() != target.object) continue;
            if (auto* s = dynamic_cast<Selectable*>(control); s && !s->IsInteractable()) continue;
            const UiRect rect{target.rect.min * layer.scale, target.rect.max * layer.scale};
            // A control counts as reachable when its centre, in screen pixels, hits it: one
            // covered there by another control or a dialog, or centred off the screen, is left
            // out.
            if (TopAt(layers, rect.center()).control == control) out.push_back({control, rect});
        }
    SortInReadingOrder(out);
    return out;
}

// Without a root canvas the canvas point keeps its default, and without a canvas rect the rect is
// an empty one.
PointerData UiSystem::DataFor(Component& control, glm::vec2 screenPoint) const {
    const glm::ivec2 screen = engine_.screenSize();
    PointerData data;
    if (const Canvas* root = Canvas::RootOf(control.gameObject())) data.canvasPoint = screenPoint / root->ScaleFactor(screen);
    data.rect = CanvasRectOf(control.gameObject(), screen).value_or(UiRect{});
    return data;
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void UiSystem::Select(Selectable* control) { selected_ = control; }

// A field that stops being interactable reads as unfocused at once, even before BeginFrame clears
// the stored reference.
InputField* UiSystem::focused() const {
    InputField* field = focused_.get();
    return field && field->IsInteractable() ? field : nullptr;
}

void UiSystem::Focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Stored before the event goes out, so an onEndEdit listener sees the new focus, and a focus
    // it sets itself is not overwritten.
    focused_ = field;
    if (old) old->onEndEdit.Invoke(old->text());
}

void UiSystem::Press(const PointerEvent& event, const UiHit& hit) {
    // A second Down with the same id and no Up between them must not leave the earlier control
    // looking pressed.
    if (auto old = pressed_.find(event.id); old != pressed_.end())
        if (auto* s = dynamic_cast<Selectable*>(old->second.get())) s->pressed_ = false;
    pressed_.erase(event.id);

    auto* selectable = dynamic_cast<Selectable*>(hit.control);
    const bool usable = selectable && selectable->IsInteractable();
    auto* field = dynamic_cast<InputField*>(hit.control);
    // A press on anything but a usable field ends the editing, and one on anything but a usable
    // control clears the selection. Both happen before the control's own handler, which may then
    // change them.
    Focus(field && usable ? field : nullptr);
    Select(usable ? selectable : nullptr);
    focusRingShown_ = false;
    ringWaitsInPlay_ = false;
    if (!hit.control) return;

    // A disabled control is recorded too: it takes the press without reacting, and the press does
    // not fall through to what lies behind.
    pressed_[event.id] = hit.control;
    if (usable) {
        selectable->pressed_ = true;
        selectable->OnPointerDown(DataFor(*selectable, event.position));
    } else if (auto* stick = dynamic_cast<Joystick*>(hit.control)) {
        stick->PointerDown(DataFor(*stick, event.position).canvasPoint);
    }
}

// Returns the control the event went to, or null. Only Down looks at what is under the pointer; a
// Move or Up without a recorded press does nothing.
Component* UiSystem::Route(const PointerEvent& event) {
    if (event.kind == PointerEvent::Kind::Down) {
        const UiHit hit = HitTest(event.position);
        Press(event, hit);
        return hit.control;
    }
    auto entry = pressed_.find(event.id);
    if (entry == pressed_.end()) return nullptr;
    Component* control = entry->second.get();
    // Erased before any handler runs, while the control is kept in a local, so the iterator is not
    // used after a handler may have changed the map.
    if (event.kind == PointerEvent::Kind::Up) pressed_.erase(entry);
    if (!control) return nullptr;

    auto* selectable = dynamic_cast<Selectable*>(control);
    auto* stick = dynamic_cast<Joystick*>(control);
    if (event.kind == PointerEvent::Kind::Move) {
        if (selectable && selectable->IsInteractable()) selectable->OnPointerDrag(DataFor(*control, event.position));
        if (stick) stick->PointerDrag(DataFor(*control, event.position).canvasPoint);
        return control;
    }
    if (selectable) {
        selectable->pressed_ = false;
        // The release reaches the control wherever the pointer is; this tells it whether the
        // pointer is still on it, so dragging off can be told from a click.
        const bool over = HitTest(event.position).control == control;
        if (selectable->IsInteractable()) selectable->OnPointerUp(DataFor(*control, event.position), over);
    }
    if (stick) stick->PointerUp();
    return control;
}

void UiSystem::Type(std::string_view utf8) {
    if (InputField* field = focused()) field->Append(utf8);
}

void UiSystem::PressBackspace() {
    if (InputField* field = focused()) field->Backspace();
}

void UiSystem::PressReturn() { Focus(nullptr); }

// The order matters: pointer events come first, so text arriving in the same frame goes to the
// field just pressed, and hover comes last, so it reflects what the presses and keys changed.
void UiSystem::BeginFrame() {
    if (focused_ && !focused()) focused_ = nullptr;  // hidden or disabled: the editing is over
    const Input& input = engine_.input();
    for (const PointerEvent& event : input.pointerEvents()) Route(event);
    if (!input.text().empty()) Type(input.text());
    if (input.GetKeyDown(Key::Backspace)) PressBackspace();
    HandleKeys(engine_.input());
    UpdateHover(input);
}

void UiSystem::UpdateHover(const Input& input) {
    const std::optional<glm::vec2> mouse = input.mousePosition();
    auto* control = mouse ? dynamic_cast<Selectable*>(HitTest(*mouse).control) : nullptr;
    hovered_ = control && control->IsInteractable() ? control : nullptr;
}

namespace {

// Writes `out` only on success, so a caller's pointer stays null when nothing fits.
template <class T>
bool Usable(const GameObject& object, T*& out) {
    if (!object.activeInHierarchy() || object.destroyRequested()) return false;
    T* control = object.GetComponent<T>();
    if (!control || !control->IsInteractable()) return false;
    out = control;
    return true;
}

// The object of that path if it `fits`, or the first object of that name that
// does (several objects may share a name; the one that fits is meant).
template <class Fits>
GameObject* FindFitting(Engine& engine, std::string_view nameOrPath, Fits fits) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* object = engine.FindPath(nameOrPath);
        return object && fits(*object) ? object : nullptr;
    }
    // The active scene is searched before the persistent one, so its object wins when both hold a
    // fitting name.
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->objects())
            if (object->name() == nameOrPath && fits(*object)) return object.get();
    }
    return nullptr;
}

// The usable control of type T on the object of that name or path.
template <class T>
T* FindUsable(Engine& engine, std::string_view nameOrPath) {
    T* found = nullptr;
    // The search stops at the first fit, so `found` belongs to the object it settled on.
    FindFitting(engine, nameOrPath, [&found](const GameObject& object) { return Usable(object, found); });
    return found;
}

bool Shown(const GameObject& object) { return object.activeInHierarchy() && !object.destroyRequested(); }

// Presses and releases the centre of `control`; true when the press reached it.
bool Tap(Engine& engine, Component& control) {
    const auto rect = ScreenRectOf(control.gameObject(), engine.screenSize());
    if (!rect) return false;
    UiSystem& ui = engine.system<UiSystem>();
    const glm::vec2 centre = rect->center();
    Component* reached = ui.Route({PointerEvent::Kind::Down, kDriverPointer, centre});
    // Sent even when something else took the press, so no press stays recorded for the driver's
    // pointer.
    ui.Route({PointerEvent::Kind::Up, kDriverPointer, centre});
    return reached == &control;
}

}  // namespace

bool ClickButton(Engine& engine, std::string_view nameOrPath) {
    Button* button = FindUsable<Button>(engine, nameOrPath);
    return button && Tap(engine, *button);
}

std::optional<UiRect> PressPlace(Engine& engine, std::string_view nameOrPath) {
    GameObject* object = nullptr;
    // A usable control is preferred; otherwise any shown object of that name will do, such as a
    // plain label.
    if (Selectable* control = FindUsable<Selectable>(engine, nameOrPath)) object = &control->gameObject();
    else object = FindFitting(engine, nameOrPath, Shown);
    if (!object) return std::nullopt;
    return ScreenRectOf(*object, engine.screenSize());
}

bool TypeInto(Engine& engine, std::string_view nameOrPath, std::string_view text) {
    InputField* field = FindUsable<InputField>(engine, nameOrPath);
    if (!field || !Tap(engine, *field)) return false;
    UiSystem& ui = engine.system<UiSystem>();
    // The tap may have been answered by moving the focus elsewhere, and Type writes to whichever
    // field has it.
    if (ui.focused() != field) return false;
    field->setText({});
    ui.Type(text);
    return true;
}

// Leaves the pointer down on success, so the stick stays held until ReleaseJoystick or the next
// call, which first lets go of the earlier hold.
bool HoldJoystick(Engine& engine, glm::vec2 axes) {
    ReleaseJoystick(engine);
    Joystick* stick = nullptr;
    engine.ForEachLiveComponent([&](Component& c) {
        if (!stick) stick = dynamic_cast<Joystick*>(&c);
    });
    if (!stick) return false;
    const auto rect = ScreenRectOf(stick->gameObject(), engine.screenSize());
    if (!rect) return false;
    UiSystem& ui = engine.system<UiSystem>();
    const glm::vec2 centre = rect->center();
    if (ui.Route({PointerEvent::Kind::Down, kDriverJoystickPointer, centre}) != stick) {
        // Another control may have taken the press; this releases it.
        ReleaseJoystick(engine);
        return false;
    }
    const float scale = Canvas::RootOf(stick->gameObject())->ScaleFactor(engine.screenSize());
    // The radius is in canvas units and Route takes pixels: axes (1, 0) with radius 50 at scale 2
    // move the pointer 100 pixels right. Each axis is clamped by itself, so (1, 1) reaches beyond
    // the radius diagonally.
    const glm::vec2 offset = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f)) * stick->radius * scale;
    ui.Route({PointerEvent::Kind::Move, kDriverJoystickPointer, centre + offset});
    return true;
}

void ReleaseJoystick(Engine& engine) {
    // The point lies off the screen, so a button caught by this pointer is told the release was
    // not over it. With nothing held, Route finds no entry and returns.
    engine.system<UiSystem>().Route({PointerEvent::Kind::Up, kDriverJoystickPointer, {-1.0f, -1.0f}});
}

}  // namespace kw
