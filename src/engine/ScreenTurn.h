#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace kw {

// How the game's picture sits on what it is drawn to. The game is laid out for a
// landscape screen: on a window taller than wide (a phone held upright) it is laid out
// as the window turned a quarter and shown turned, so that the phone held sideways,
// its top to the left, shows it upright and at full size. Points are in pixels with
// the origin at the bottom-left, on the window and in the game's (logical) picture.
class ScreenTurn {
public:
    // Never turned: an off-screen target, a picture saved as it is laid out.
    static ScreenTurn Upright(glm::ivec2 size) { return ScreenTurn(size, false); }
    // Turned when the window is taller than wide.
    static ScreenTurn ForWindow(glm::ivec2 window) { return ScreenTurn(window, window.y > window.x); }

    bool turned() const { return turned_; }
    glm::ivec2 window() const { return window_; }
    // The size the game lays itself out and draws in: the window's, or its sides swapped.
    glm::ivec2 logicalSize() const { return turned_ ? glm::ivec2(window_.y, window_.x) : window_; }
    glm::vec2 ToLogical(glm::vec2 windowPoint) const;
    glm::vec2 ToWindow(glm::vec2 logicalPoint) const;
    // The turn in clip space, applied after a projection made for the logical size.
    glm::mat4 ClipFromLogical() const;

private:
    ScreenTurn(glm::ivec2 window, bool turned) : window_(window), turned_(turned) {}

    glm::ivec2 window_;
    bool turned_;
};

}  // namespace kw
