#pragma once
// A scene with canvases for the runtime's screen tests: builders for widgets laid
// out from the canvas's lower-left corner, and pointers fed through Input.
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"

namespace kw::testing {

class ScreenTest : public EngineTest {
protected:
    void SetUp() override { Load("screen", [](Scene&) {}); }

    Scene& scene() { return *e().activeScene(); }

    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    // A widget of `size` centred at `centre`, measured from the parent's lower-left corner.
    GameObject& AddWidget(const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size) {
        GameObject& object = scene().CreateObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.sizeDelta = size;
        rect.setAnchoredPosition(centre);
        return object;
    }
    Image& AddPanel(const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size) {
        return AddWidget(name, parent, centre, size).AddComponent<Image>();
    }
    // A button with its image, counting its clicks in `clicks`.
    Button& AddButton(const std::string& name, GameObject& parent, glm::vec2 centre, glm::vec2 size, int& clicks) {
        GameObject& object = AddWidget(name, parent, centre, size);
        auto& button = object.AddComponent<Button>();
        button.targetGraphic = &object.AddComponent<Image>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    void Pointer(PointerEvent::Kind kind, glm::vec2 at, int id = 0) { e().input().QueuePointer({kind, id, at}); }
    // A press and release at one screen point, read in the next frame.
    void Tap(glm::vec2 at) {
        Pointer(PointerEvent::Kind::Down, at);
        Pointer(PointerEvent::Kind::Up, at);
        Frames(1);
    }
};

}  // namespace kw::testing
