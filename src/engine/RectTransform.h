#pragma once
#include <glm/vec2.hpp>
#include <optional>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace kw {

class GameObject;

// An axis-aligned rectangle, lower-left `min` to upper-right `max`.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so two widgets that touch never both hold a point.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The layout of a widget inside its parent's rectangle. The anchors are fractions
// of the parent's rectangle; with both anchors equal the widget is `sizeDelta`
// big, otherwise it stretches between them and `sizeDelta` is added. The anchored
// position (the pivot's offset from the anchors' point) IS transform().localPosition
// x and y, so moving the local x moves the widget. Local scale scales it about its
// pivot; rotation does not enter the layout.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const { return {transform().localPosition.x, transform().localPosition.y}; }
    void setAnchoredPosition(glm::vec2 p) {
        transform().localPosition.x = p.x;
        transform().localPosition.y = p.y;
    }
};

class Canvas;

// Where an object's own layout space lies in its root canvas's units: a canvas
// point is origin + scale * local point, and its rectangle runs lo..hi in local
// units. Worked out from the canvas down, one object at a time.
struct LayoutFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};

    UiRect rect() const;
    static LayoutFrame OfCanvas(const Canvas& root, glm::ivec2 screenSize);
    // The frame of `child` (a child of the object `*this` belongs to).
    LayoutFrame Child(const GameObject& child) const;
};

// The rectangle of `object` in the units of its root canvas (origin bottom-left),
// for a screen of `screenSize` pixels; none when it is under no canvas. An object
// under a canvas without a RectTransform fills its parent's rectangle, moved by
// its local position.
std::optional<UiRect> CanvasRectOf(const GameObject& object, glm::ivec2 screenSize);
// The same rectangle in screen pixels, origin bottom-left.
std::optional<UiRect> ScreenRectOf(const GameObject& object, glm::ivec2 screenSize);

}  // namespace kw
