/*
 * Turns the nested anchors, pivots and scales of a canvas object into one rectangle. FrameOf
 * climbs to the root canvas and builds the frames back down, each from its parent's. CanvasRectOf
 * reads the corners off the last frame in canvas units, and ScreenRectOf multiplies them by the
 * canvas's scale factor. Both give nullopt for an object without a root canvas.
 */
#include "platform/RectTransform.h"

#include <glm/common.hpp>

#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace kw {

namespace {

// Where an object's local layout space lies in canvas units: canvas point =
// origin + scale * local point, and its rectangle runs lo..hi in local units.
struct LayoutFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
};

LayoutFrame FrameOf(const GameObject& object, const Canvas& root, glm::ivec2 screenSize) {
    // The recursion ends here, so the object must be the root or lie below it; the root's own
    // transform is not applied.
    if (&object == &root.gameObject()) return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, root.Size(screenSize)};
    const Transform& t = object.transform();
    const LayoutFrame parent = FrameOf(t.parent()->gameObject(), root, screenSize);
    const glm::vec2 position{t.localPosition.x, t.localPosition.y};
    LayoutFrame frame;
    frame.scale = parent.scale * glm::vec2(t.localScale.x, t.localScale.y);
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const glm::vec2 anchorLo = glm::mix(parent.lo, parent.hi, rect->anchorMin);
        const glm::vec2 anchorHi = glm::mix(parent.lo, parent.hi, rect->anchorMax);
        // With a parent running 0..100, both anchors and the pivot at 0.5, sizeDelta 20 and
        // position 0, size is 20, pivotPoint 50 and lo..hi -10..10.
        const glm::vec2 size = anchorHi - anchorLo + rect->sizeDelta;
        const glm::vec2 pivotPoint = glm::mix(anchorLo, anchorHi, rect->pivot) + position;
        frame.origin = parent.origin + parent.scale * pivotPoint;
        frame.lo = -size * rect->pivot;
        frame.hi = size * (glm::vec2(1.0f) - rect->pivot);
    } else {
        frame.origin = parent.origin + parent.scale * position;
        frame.lo = parent.lo;
        frame.hi = parent.hi;
    }
    return frame;
}

}  // namespace

std::optional<UiRect> CanvasRectOf(const GameObject& object, glm::ivec2 screenSize) {
    const Canvas* root = Canvas::RootOf(object);
    if (!root) return std::nullopt;
    const LayoutFrame f = FrameOf(object, *root, screenSize);
    const glm::vec2 a = f.origin + f.scale * f.lo;
    const glm::vec2 b = f.origin + f.scale * f.hi;
    // A negative scale swaps the corners, so they are sorted again.
    return UiRect{glm::min(a, b), glm::max(a, b)};
}

std::optional<UiRect> ScreenRectOf(const GameObject& object, glm::ivec2 screenSize) {
    auto rect = CanvasRectOf(object, screenSize);
    if (!rect) return std::nullopt;
    const float s = Canvas::RootOf(object)->ScaleFactor(screenSize);
    return UiRect{rect->min * s, rect->max * s};
}

}  // namespace kw
