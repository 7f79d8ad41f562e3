/*
 * Follow works out where the focused input field lies in window units and tells the platform's
 * text input only when that differs from the last rectangle told. FocusedFieldArea does the
 * geometry: the field's screen rectangle is turned into drawable pixels, then flipped and scaled
 * to a top-left origin.
 */
#include "desktop/TextEntryArea.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScreenTurn.h"
#include "engine/UiSystem.h"

namespace kw {

std::optional<WindowRect> FocusedFieldArea(Engine& engine, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const InputField* field = engine.system<UiSystem>().focused();
    const glm::ivec2 screen = engine.screenSize();
    if (!field || screen.x <= 0 || screen.y <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return std::nullopt;
    const std::optional<UiRect> rect = ScreenRectOf(field->gameObject(), screen);
    if (!rect) return std::nullopt;
    // The field's corners on the window's pixels (turned as the picture is), bottom-up.
    const ScreenTurn turn = ScreenTurn::ForWindow(drawableSize);
    // A turn can change which corner is the lower one, so low and high are sorted out again
    // afterwards.
    const glm::vec2 a = turn.ToWindow(rect->min), b = turn.ToWindow(rect->max);
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    const glm::vec2 scale = glm::vec2(windowSize) / glm::vec2(drawableSize);
    // A field whose top edge is at pixel 900 of a drawable 1000 high, in a window 500 high, gets y
    // = (1000 - 900) * 0.5 = 50.
    const glm::vec2 topLeft(low.x * scale.x, (float(drawableSize.y) - high.y) * scale.y);
    const glm::vec2 size = (high - low) * scale;
    return WindowRect{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)), int(std::lround(size.x)),
                      int(std::lround(size.y))};
}

void TextEntryArea::Follow(Engine& engine, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const std::optional<WindowRect> now = FocusedFieldArea(engine, windowSize, drawableSize);
    // Two empty optionals are equal, so frames without focus call nothing.
    if (now == shown_) return;
    shown_ = now;
    if (now) ShowTextEntry(*now);
    else HideTextEntry();
}

}  // namespace kw
