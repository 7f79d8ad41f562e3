#include "engine/ScreenTurn.h"

namespace kw {

// Turned, the picture's top lies along the window's right side and its right runs
// down the window: what the phone shows with its top turned to the left.
glm::vec2 ScreenTurn::ToLogical(glm::vec2 p) const {
    if (!turned_) return p;
    return {static_cast<float>(window_.y) - p.y, p.x};
}

glm::vec2 ScreenTurn::ToWindow(glm::vec2 p) const {
    if (!turned_) return p;
    return {p.y, static_cast<float>(window_.y) - p.x};
}

glm::mat4 ScreenTurn::ClipFromLogical() const {
    glm::mat4 turn(1.0f);
    if (!turned_) return turn;
    // Columns: logical clip x goes to window clip -y, logical y to window x.
    turn[0] = glm::vec4(0, -1, 0, 0);
    turn[1] = glm::vec4(1, 0, 0, 0);
    return turn;
}

}  // namespace kw
