#pragma once
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/vec2.hpp>
#include <map>
#include <set>

#include "desktop/ControllerSensors.h"
#include "engine/Input.h"

namespace kw {

class Engine;

// The game's key for an SDL key, Unknown for keys the game does not use.
Key KeyFromSdl(SDL_Keycode key);
// The game's pad button for an SDL game-controller button.
PadButton PadButtonFromSdl(SDL_GameControllerButton button);

// Feeds SDL's events to the engine's input: the mouse's left button and every
// touch as pointers (the game's screen pixels, origin bottom-left, on a window
// taller than wide turned as ScreenTurn turns the picture), the resting mouse's
// place (for hover), keys as key downs and ups (a held backspace repeats in
// the focused input field), typed text as UTF-8, and game controllers: the
// first one connected is played with (its buttons, triggers and left stick);
// pads come and go at any time, and losing the one in use is told to the game.
// The pad's accelerometer and gyroscope, where it has them, go to the input's
// motion feed, switched on only while the game wants them.
class DesktopInput {
public:
    explicit DesktopInput(Engine& engine);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // `windowSize` is in SDL's window units, `drawableSize` in pixels (they
    // differ on high-density screens). Returns false for a request to quit.
    bool Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    bool hasPad() const { return pad_ != nullptr; }

private:
    int PointerIdOf(SDL_FingerID finger);
    void HandlePad(const SDL_Event& event);
    void OpenPad(int deviceIndex);
    void Trigger(PadButton button, Sint16 value);

    Engine& engine_;
    bool controllers_ = false;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    SensorSampler sensors_;
    glm::vec2 stick_{0.0f};
    std::set<PadButton> triggersPulled_;
    std::map<SDL_FingerID, int> touchIds_;
    int nextTouchId_ = 1;
    bool mouseDown_ = false;
};

}  // namespace kw
