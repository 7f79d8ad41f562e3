#pragma once
#include <SDL_events.h>
#include <glm/vec2.hpp>
#include <map>
#include <set>

#include "platform/Input.h"

namespace kw {

class Engine;

// The game's key for an SDL key, Unknown for keys the game does not use.
Key KeyFromSdl(SDL_Keycode key);

// Feeds SDL's events to the engine's input: the mouse's left button and every
// touch as pointers (screen pixels, origin bottom-left), keys as key downs and
// ups (a held backspace repeats in the focused input field), typed text as
// UTF-8, and arrows/WASD as the steering axes (not while an input field has
// the focus, where those letters are text).
class DesktopInput {
public:
    explicit DesktopInput(Engine& engine) : engine_(engine) {}

    // `windowSize` is in SDL's window units, `drawableSize` in pixels (they
    // differ on high-density screens). Returns false for a request to quit.
    bool Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // After the frame's events: the axes from the keys held now.
    void UpdateAxes();

private:
    glm::vec2 ToScreen(float x, float y, glm::ivec2 windowSize, glm::ivec2 drawableSize) const;
    int PointerIdOf(SDL_FingerID finger);

    Engine& engine_;
    std::set<Key> steering_;
    std::map<SDL_FingerID, int> touchIds_;
    int nextTouchId_ = 1;
    bool mouseDown_ = false;
};

}  // namespace kw
