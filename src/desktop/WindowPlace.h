#pragma once
#include <glm/vec2.hpp>
#include <optional>

union SDL_Event;
struct SDL_Window;

namespace kw {

class Preferences;

// The window's place and size as the player left it, and whether it was full
// screen, kept in the preferences so that the next run opens the same way.
struct WindowPlace {
    std::optional<glm::ivec2> position;  // none: centred
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;

    // The saved place; `size` and no position where nothing sound is saved.
    static WindowPlace Load(const Preferences& prefs, glm::ivec2 size);
    void Save(Preferences& prefs) const;
};

// Follows one window through a run: F11 switches it between full screen and
// the window it was, and Save keeps the windowed place (also while full screen).
class WindowKeeper {
public:
    // `opened`: the place the window was opened at, its windowed one if it opened full screen.
    WindowKeeper(SDL_Window* window, const WindowPlace& opened);
    // True when the event was the window's own (F11), not the game's.
    bool Handle(const SDL_Event& event);
    void ToggleFullscreen();
    WindowPlace Current() const;

private:
    bool Fullscreen() const;
    WindowPlace Windowed() const;

    SDL_Window* window_;
    WindowPlace windowed_;  // the place before full screen
};

}  // namespace kw
