#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace kw {

// An SDL window with an OpenGL 3.3 core context made current on it. Where no
// display is reachable it says so on stderr and uses SDL's offscreen driver,
// which still gives real GL (Mesa's software renderer).
class GlWindow {
public:
    struct Settings {
        glm::ivec2 size{1280, 720};
        std::optional<glm::ivec2> position{};  // top-left on the desktop; none, or on no display now: centred
        bool fullscreen = false;
        bool vsync = true;
        bool hidden = false;
        std::string title = "Kettlewick";
    };

    // Null (with the reason in `error`) when no window or context could be made.
    static std::unique_ptr<GlWindow> Open(const Settings& settings, std::string& error);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    SDL_Window* sdl() const { return window_; }
    glm::ivec2 drawableSize() const;
    // Shows the frame drawn, once the one before it has been drawn to the end:
    // never more than one frame queued, on every driver.
    void Swap();
    long framesShown() const { return framesShown_; }
    // "x11", "wayland", "offscreen", …
    std::string videoDriver() const;

private:
    GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
    void* previousFrameDone_ = nullptr;
    long framesShown_ = 0;  // a GLsync, null before the first swap
};

}  // namespace kw
