#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/MusicStream.h"
#include "engine/ToneMix.h"

namespace kw {

class Engine;

// How the desktop program runs: window size, full screen, how many frames
// (-1 = until the player quits), a PNG of the last frame, vsync, and the
// recipes of the clips and the music the sound device makes itself.
struct DesktopOptions {
    glm::ivec2 window{1280, 720};
    bool fullscreen = false;
    // Open where the player left the window (its size too, unless `window` was
    // asked for), and keep where it is left this time.
    bool rememberPlace = true;
    bool windowAskedFor = false;
    long frames = -1;
    std::string screenshot;
    bool vsync = true;
    ClipRecipes sounds;
    MusicRecipes music;
    // Called right after every frame is shown, the prelude's too (a benchmark times the frames).
    std::function<void()> frameShown;
    // The process ends right after this run: the window, its GL context, the
    // video driver, the renderer's GL objects and font and the sound device are
    // left for the system to take back at exit, at once. Torn down one by one
    // they hold the quit up some 30 ms (the software renderer frees its buffers
    // and unloads, each GL call's first use is looked up; the sounds' buffers
    // go back one by one, each stopping every thread to do it).
    bool processEndsAfter = false;
};

// Saves the frame as the engine stands now as a PNG at the path; false if it could not.
using SaveFrame = std::function<bool(const std::string& path)>;

// Runs in the open window before the player's frames: it steps the engine on a
// clock of its own, and every frame it steps is drawn and shown. Input that
// arrives meanwhile is dropped. It returns an exit status; non-zero ends the run.
using Prelude = std::function<int(const SaveFrame&)>;

// Opens the window (SDL's offscreen driver where there is no display; F11
// switches full screen), installs
// the GL render device and the SDL_mixer audio device into the engine, runs the
// prelude if there is one, then frames on real time until the window closes, the
// game quits or `frames` have run, writes the screenshot if asked, and saves the
// preferences. Returns the process exit status.
int RunDesktop(Engine& engine, const DesktopOptions& options, const Prelude& prelude = {});

}  // namespace kw
