#include "engine/Joystick.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/Engine.h"

namespace kw {

glm::vec2 Joystick::axes() const {
    if (holding_) return held_;
    if (dragging_) return radius > 0 ? handle_ / radius : glm::vec2(0.0f);
    return glm::clamp(engine().input().axes(), glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Joystick::ReCenter(glm::vec2 rest) {
    restPosition = rest;
    // The finger that was dragging must lift and press again to steer.
    dragging_ = false;
    holding_ = false;
    held_ = glm::vec2(0.0f);
    handle_ = glm::vec2(0.0f);
}

void Joystick::Hold(glm::vec2 value) {
    holding_ = true;
    held_ = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    handle_ = held_ * radius;
}

void Joystick::Release() {
    holding_ = false;
    held_ = glm::vec2(0.0f);
    if (!dragging_) handle_ = glm::vec2(0.0f);
}

// The press point is the centre the drag is measured from, so a press alone
// does not move the player.
void Joystick::PointerDown(glm::vec2 canvasPoint) {
    origin_ = canvasPoint;
    handle_ = glm::vec2(0.0f);
    dragging_ = true;
}

void Joystick::PointerDrag(glm::vec2 canvasPoint) {
    if (!dragging_) return;
    glm::vec2 d = canvasPoint - origin_;
    const float length = glm::length(d);
    if (length > radius && length > 0) d *= radius / length;
    handle_ = d;
}

void Joystick::PointerUp() {
    dragging_ = false;
    if (!holding_) handle_ = glm::vec2(0.0f);
}

}  // namespace kw
