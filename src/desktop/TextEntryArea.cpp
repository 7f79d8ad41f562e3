#include "desktop/TextEntryArea.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"

namespace kw {

namespace {

std::optional<WindowRect> FocusedFieldArea(Engine& engine, glm::ivec2 windowSize) {
    const InputField* field = engine.system<UiSystem>().focused();
    const glm::ivec2 screen = engine.screenSize();
    if (!field || screen.x <= 0 || screen.y <= 0) return std::nullopt;
    const std::optional<UiRect> rect = ScreenRectOf(field->gameObject(), screen);
    if (!rect) return std::nullopt;
    const glm::vec2 scale = glm::vec2(windowSize) / glm::vec2(screen);
    const glm::vec2 topLeft(rect->min.x * scale.x, (float(screen.y) - rect->max.y) * scale.y);
    const glm::vec2 size = rect->size() * scale;
    return WindowRect{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)), int(std::lround(size.x)),
                      int(std::lround(size.y))};
}

}  // namespace

void TextEntryArea::Follow(Engine& engine, glm::ivec2 windowSize) {
    const std::optional<WindowRect> now = FocusedFieldArea(engine, windowSize);
    if (now == shown_) return;
    shown_ = now;
    if (now) ShowTextEntry(*now);
    else HideTextEntry();
}

}  // namespace kw
