#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "desktop/DesktopInput.h"
#include "desktop/FrameRenderer.h"
#include "desktop/GlRenderDevice.h"
#include "desktop/GlWindow.h"
#include "desktop/MixerAudioDevice.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/ImageCodec.h"

namespace kw {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // after a stall, catch up this much at most

bool WriteScreenshot(const std::string& path, const Picture& picture, Log& log) {
    const std::optional<Bytes> png = EncodePng(picture);
    const bool ok = png && WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
    // Worded apart from the game's own selfie line, which scripts may look for.
    log.Write(ok ? fmt::format("Saved the last frame as {} ({}x{})", path, picture.width, picture.height)
                 : fmt::format("Could not save the last frame as {}", path));
    return ok;
}

// Keeps the engine's devices and draw hook pointing at this run's objects, and
// takes them back out however the run ends.
class Installed {
public:
    Installed(Engine& engine, RenderDevice& render, AudioDevice* audio, std::function<void()> draw) : engine_(engine) {
        engine.setRenderDevice(&render);
        if (audio) engine.setAudioDevice(audio);
        engine.setDrawHook(std::move(draw));
    }
    ~Installed() {
        engine_.setDrawHook(nullptr);
        engine_.setAudioDevice(nullptr);
        engine_.setRenderDevice(nullptr);
    }

private:
    Engine& engine_;
};

}  // namespace

int RunDesktop(Engine& engine, const DesktopOptions& options) {
    std::string error;
    GlWindow::Settings settings;
    settings.size = options.window;
    settings.fullscreen = options.fullscreen;
    settings.vsync = options.vsync;
    auto window = GlWindow::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "kettlewick: cannot open a window with OpenGL 3.3: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "kettlewick: video driver %s, %s\n", window->videoDriver().c_str(),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    FrameRenderer renderer(engine.log());
    GlRenderDevice renderDevice(engine, renderer);
    std::unique_ptr<MixerAudioDevice> audio = MixerAudioDevice::Open(engine.log());
    DesktopInput input(engine);
    Installed installed(engine, renderDevice, audio.get(), [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.DrawFrame(engine, engine.screenSize());
    });
    SDL_StartTextInput();

    // Without a real swap interval (the offscreen driver has none) vsync is paced by sleeping.
    const bool pace = options.vsync && SDL_GL_GetSwapInterval() == 0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double frameTime = kFrameSeconds;
    Picture lastFrame;
    bool drawnNotShown = false;
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        bool quit = false;
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window->sdl(), &windowW, &windowH);
        const glm::ivec2 drawable = window->drawableSize();
        for (SDL_Event event; SDL_PollEvent(&event);)
            if (!input.Handle(event, {windowW, windowH}, drawable)) quit = true;
        if (quit) break;
        input.UpdateAxes();
        engine.setScreenSize(drawable);
        engine.Frame(static_cast<float>(frameTime));

        const bool finished = engine.app().quitRequested() || frame + 1 == options.frames;
        if (finished && !options.screenshot.empty()) {
            ReadPixels(engine.screenSize(), lastFrame);
            drawnNotShown = true;
        }
        window->Swap();
        if (finished) break;

        Uint64 now = SDL_GetPerformanceCounter();
        if (pace) {
            const double spent = static_cast<double>(now - last) / ticksPerSecond;
            if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
        frameTime = std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrame);
        last = now;
    }

    bool screenshotWritten = true;
    if (!options.screenshot.empty()) {
        if (!drawnNotShown) {  // closed from the window: draw the last state once more to read it
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderer.DrawFrame(engine, engine.screenSize());
            ReadPixels(engine.screenSize(), lastFrame);
        }
        screenshotWritten = WriteScreenshot(options.screenshot, lastFrame, engine.log());
    }
    SDL_StopTextInput();
    engine.prefs().Save();
    return screenshotWritten ? 0 : 1;
}

}  // namespace kw
