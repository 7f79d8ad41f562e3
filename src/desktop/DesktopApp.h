#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace kw {

class Engine;

// How the desktop program runs: window size, full screen, how many frames
// (-1 = until the player quits), a PNG of the last frame, and vsync.
struct DesktopOptions {
    glm::ivec2 window{1280, 720};
    bool fullscreen = false;
    long frames = -1;
    std::string screenshot;
    bool vsync = true;
};

// Opens the window (SDL's offscreen driver where there is no display), installs
// the GL render device and the SDL_mixer audio device into the engine, runs
// frames on real time until the window closes, the game quits or `frames` have
// run, writes the screenshot if asked, and saves the preferences. Returns the
// process exit status.
int RunDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace kw
