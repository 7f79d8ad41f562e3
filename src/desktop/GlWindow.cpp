#include "desktop/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "desktop/GlContextRequest.h"

namespace kw {
namespace {

constexpr GLuint64 kLongestFrameWaitNs = 1'000'000'000;  // a stuck driver slows the game, never hangs it

bool DisplayReachable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// SDL falls back to "offscreen" by itself when nothing else works, but silently;
// choosing it here lets the program say which driver runs.
// Reference-counted: every window takes one and gives it back when it closes.
bool InitVideo(std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && (!chosen || !*chosen) && !DisplayReachable()) {
        std::fprintf(stderr, "kettlewick: no display found; using SDL's offscreen video driver\n");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    return false;
}

// Whether a window there would show its title bar's corner on a display that is
// connected now (a saved place may be on a monitor since unplugged).
bool OnSomeDisplay(const std::optional<glm::ivec2>& position, glm::ivec2 size) {
    if (!position) return false;
    const SDL_Point corner{position->x + std::min(size.x, 64), position->y + 16};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const Settings& settings, std::string& error) {
    if (!InitVideo(error)) return nullptr;
    RequestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    const glm::ivec2 at = OnSomeDisplay(settings.position, settings.size)
                              ? *settings.position
                              : glm::ivec2(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), at.x, at.y, settings.size.x, settings.size.y, flags);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Adaptive vsync where offered, plain vsync otherwise; off when asked.
    if (!settings.vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return std::unique_ptr<GlWindow>(new GlWindow(window, context));
}

GlWindow::~GlWindow() {
    if (previousFrameDone_) glDeleteSync(static_cast<GLsync>(previousFrameDone_));
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// Without a bound the offscreen driver's swap neither flushes nor waits: the
// software renderer then queues every frame's commands and memory grows
// without end. The flush hands this frame over; waiting for the previous one
// keeps one frame drawing while the next is built.
void GlWindow::Swap() {
    glFlush();
    SDL_GL_SwapWindow(window_);
    if (previousFrameDone_) {
        auto done = static_cast<GLsync>(previousFrameDone_);
        glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestFrameWaitNs);
        glDeleteSync(done);
    }
    previousFrameDone_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    ++framesShown_;
}

std::string GlWindow::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

}  // namespace kw
