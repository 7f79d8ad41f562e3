/*
 * Places widgets by working down from the root canvas. FrameOf recurses up the parents until it
 * reaches the canvas's own object, then applies LayoutFrame::Child once per level on the way back.
 * CanvasRectOf turns the last frame into a rectangle in canvas units, and ScreenRectOf scales that
 * to pixels. No frame is kept, so each call walks the chain again.
 */
#include "engine/RectTransform.h"

#include <glm/common.hpp>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace kw {

UiRect LayoutFrame::rect() const {
    const glm::vec2 a = origin + scale * lo;
    const glm::vec2 b = origin + scale * hi;
    // A negative scale swaps the corners: origin 10, scale -1, lo 0 and hi 4 give 10 and 6,
    // returned as 6 to 10.
    return {glm::min(a, b), glm::max(a, b)};
}

LayoutFrame LayoutFrame::OfCanvas(const Canvas& root, glm::ivec2 screenSize) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, root.Size(screenSize)};
}

LayoutFrame LayoutFrame::Child(const GameObject& child) const {
    const Transform& t = child.transform();
    const glm::vec2 position{t.localPosition.x, t.localPosition.y};
    LayoutFrame frame;
    frame.scale = scale * glm::vec2(t.localScale.x, t.localScale.y);
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        const glm::vec2 anchorLo = glm::mix(lo, hi, rect->anchorMin);
        const glm::vec2 anchorHi = glm::mix(lo, hi, rect->anchorMax);
        // With a parent of 0 to 200, both anchors and the pivot at 0.5, sizeDelta 100 and position
        // 10, the pivot lands at 110 and lo..hi is -50..50, so the widget covers 60 to 160.
        const glm::vec2 size = anchorHi - anchorLo + rect->sizeDelta;
        const glm::vec2 pivotPoint = glm::mix(anchorLo, anchorHi, rect->pivot) + position;
        frame.origin = origin + scale * pivotPoint;
        frame.lo = -size * rect->pivot;
        frame.hi = size * (glm::vec2(1.0f) - rect->pivot);
    } else {
        frame.origin = origin + scale * position;
        frame.lo = lo;
        frame.hi = hi;
    }
    return frame;
}

namespace {
LayoutFrame FrameOf(const GameObject& object, const Canvas& root, glm::ivec2 screenSize) {
    if (&object == &root.gameObject()) return LayoutFrame::OfCanvas(root, screenSize);
    // Ends only if `root` sits on the object or one of its ancestors.
    return FrameOf(object.transform().parent()->gameObject(), root, screenSize).Child(object);
}
}  // namespace

std::optional<UiRect> CanvasRectOf(const GameObject& object, glm::ivec2 screenSize) {
    const Canvas* root = Canvas::RootOf(object);
    if (!root) return std::nullopt;
    return FrameOf(object, *root, screenSize).rect();
}

std::optional<UiRect> ScreenRectOf(const GameObject& object, glm::ivec2 screenSize) {
    auto rect = CanvasRectOf(object, screenSize);
    if (!rect) return std::nullopt;
    const float s = Canvas::RootOf(object)->ScaleFactor(screenSize);
    return UiRect{rect->min * s, rect->max * s};
}

}  // namespace kw
