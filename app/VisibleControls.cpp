/*
 * Lists the buttons and input fields usable now by walking the active scene, then the persistent
 * one, and hit-testing the centre of each candidate's rectangle. Each one found gets an address:
 * its bare name if a lookup by name lands on it, otherwise a path tried on the engine first.
 * AnyUsableControl puts the same hit test to live components of either kind and to joysticks.
 */
#include "VisibleControls.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Joystick.h"
#include "engine/UiSystem.h"

namespace kw {

namespace {

// Whether the pointer, pressed at the control's centre, reaches that control.
bool OnTop(Engine& engine, Component& control) {
    const auto rect = ScreenRectOf(control.gameObject(), engine.screenSize());
    // A control without a screen rectangle counts as not reachable.
    return rect && engine.system<UiSystem>().HitTest(rect->center()).control == &control;
}

// The first object of `name` whose control of type T can be used: the one a click by name reaches.
template <class T>
const GameObject* FirstUsableNamed(Engine& engine, const std::string& name) {
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->objects()) {
            if (object->name() != name || !object->activeInHierarchy() || object->destroyRequested()) continue;
            if (const T* control = object->GetComponent<T>(); control && control->IsInteractable()) return object.get();
        }
    }
    return nullptr;
}

// A path of names from the root, or of child indices when names repeat; empty if neither finds it.
std::string PathTo(Engine& engine, const GameObject& object) {
    std::string byName = object.name();
    std::string byIndex;
    const Transform* at = &object.transform();
    for (const Transform* parent = at->parent(); parent; at = parent, parent = parent->parent()) {
        byName = parent->gameObject().name() + "/" + byName;
        const auto& siblings = parent->children();
        const auto index = std::find(siblings.begin(), siblings.end(), at) - siblings.begin();
        byIndex = "/#" + std::to_string(index) + byIndex;
    }
    // Namesakes can make the name path lead to another object, so the result is compared with this
    // one.
    if (engine.FindPath(byName) == &object) return byName;
    // The loop leaves `at` on the root, whose name goes in front: child 0 of the root's child 2
    // becomes "Root/#2/#0".
    byIndex = at->gameObject().name() + byIndex;
    return engine.FindPath(byIndex) == &object ? byIndex : std::string();
}

// The lookup is per control type, so a button and an input field sharing a name can both keep the
// bare name.
template <class T>
std::string AddressOf(Engine& engine, const GameObject& object) {
    if (FirstUsableNamed<T>(engine, object.name()) == &object) return object.name();
    return PathTo(engine, object);
}

}  // namespace

std::vector<VisibleControl> VisibleControls(Engine& engine) {
    std::vector<VisibleControl> shown;
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->objects()) {
            if (!object->activeInHierarchy() || object->destroyRequested()) continue;
            // An object carrying both controls is listed once, as a button if that is usable, else
            // as a field.
            if (auto* button = object->GetComponent<Button>(); button && button->IsInteractable() && OnTop(engine, *button))
                shown.push_back({object->name(), AddressOf<Button>(engine, *object), false});
            else if (auto* field = object->GetComponent<InputField>(); field && field->IsInteractable() && OnTop(engine, *field))
                shown.push_back({object->name(), AddressOf<InputField>(engine, *object), true});
        }
    }
    return shown;
}

bool AnyUsableControl(Engine& engine) {
    bool found = false;
    engine.ForEachLiveComponent([&](Component& c) {
        // The walk itself is not cut short; after the first success the remaining components are
        // skipped here.
        if (found) return;
        if (auto* control = dynamic_cast<Selectable*>(&c)) found = control->IsInteractable() && OnTop(engine, *control);
        else if (auto* stick = dynamic_cast<Joystick*>(&c)) found = OnTop(engine, *stick);
    });
    return found;
}

}  // namespace kw
