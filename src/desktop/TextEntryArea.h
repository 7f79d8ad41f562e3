#pragma once
#include <glm/vec2.hpp>
#include <optional>

namespace kw {

class Engine;

// A rectangle in SDL's window units, origin top-left.
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where the player types: the focused text field, followed once a frame and handed to the
// platform's text input as it changes. The desktop's input method puts its candidates beside
// it; a browser raises the phone's keyboard over it (web/BrowserTextEntry.cpp).
class TextEntryArea {
public:
    // `windowSize` in SDL's window units, `drawableSize` in pixels; the engine's screen is
    // the drawable's pixels as ScreenTurn lays them out.
    void Follow(Engine& engine, glm::ivec2 windowSize, glm::ivec2 drawableSize);

private:
    std::optional<WindowRect> shown_;
};

// Where the focused text field shows on the window, none without one.
std::optional<WindowRect> FocusedFieldArea(Engine& engine, glm::ivec2 windowSize, glm::ivec2 drawableSize);

// The platform's part (desktop/TextEntryPlace.cpp, or the browser's): a field at `area` is
// being typed in, or none is any more.
void ShowTextEntry(const WindowRect& area);
void HideTextEntry();

}  // namespace kw
