#pragma once
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace kw {

// The on-screen joystick of the character controller: a drag area whose axes
// run -1..1. While nobody drags it, the keyboard's arrows/WASD and the pad's
// left stick (Input::axes) feed the same axes. Placed on a RectTransform widget of a canvas.
class Joystick : public Component {
public:
    // Current axes: x horizontal (right positive), y vertical (forward positive).
    glm::vec2 axes() const;
    // Sets the virtual axes back to rest, with the handle at its resting position.
    void ReCenter(glm::vec2 restPosition);
    // Holds the axes at a value as a drag would (scripted play, tests).
    void Hold(glm::vec2 axes);
    void Release();

    glm::vec2 restPosition{0.0f};  // the handle's resting anchored position
    float radius = 80.0f;          // drag distance, in canvas units, for a full axis

    // Pointer routing (the UI system calls these when the joystick is hit).
    void PointerDown(glm::vec2 canvasPoint);
    void PointerDrag(glm::vec2 canvasPoint);
    void PointerUp();

    glm::vec2 handleOffset() const { return handle_; }  // for drawing
    // A finger (or a script's hold) is on it: its axes are its own, not the keys' or the pad's.
    bool touched() const { return holding_ || dragging_; }

private:
    glm::vec2 origin_{0.0f};
    glm::vec2 handle_{0.0f};
    glm::vec2 held_{0.0f};
    bool dragging_ = false;
    bool holding_ = false;
};

}  // namespace kw
