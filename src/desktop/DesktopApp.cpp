#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdio>
#include <future>
#include <optional>

#include "desktop/ControlPlaces.h"
#include "desktop/DesktopInput.h"
#include "desktop/DeviceMotion.h"
#include "desktop/FrameLoop.h"
#include "desktop/FrameRenderer.h"
#include "desktop/GlRenderDevice.h"
#include "desktop/GlWindow.h"
#include "desktop/MixerAudioDevice.h"
#include "desktop/MixerLibrary.h"
#include "desktop/RenderScale.h"
#include "desktop/TextEntryArea.h"
#include "desktop/WindowPlace.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/ScreenTurn.h"

namespace kw {
namespace {

bool WriteScreenshot(const std::string& path, const Picture& picture, Log& log) {
    const std::optional<Bytes> png = EncodePng(picture);
    const bool ok = png && WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
    // Worded apart from the game's own selfie line, which scripts may look for.
    log.Write(ok ? fmt::format("Saved the frame as {} ({}x{})", path, picture.width, picture.height)
                 : fmt::format("Could not save the frame as {}", path));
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

// Empties the event queue between the frames a prelude steps: its input is its own.
// A close asked for meanwhile is the player quitting.
void DropInput(Engine& engine) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) engine.app().Quit();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// One line when the first frame is on the screen, for measuring the start-up from outside.
void NoteFirstFrame(const GlWindow& window) {
    if (window.framesShown() == 1) std::fprintf(stderr, "kettlewick: first frame shown\n");
}

// The game lays itself out for the window as the turn puts it.
void FitScreen(Engine& engine, const GlWindow& window) {
    engine.setScreenSize(ScreenTurn::ForWindow(window.drawableSize()).logicalSize());
}

// The player's frames on real time, until the window closes, the game quits or
// `options.frames` have run. The last one, read back as it is drawn when a
// screenshot is asked for and the run ends by itself.
std::optional<Picture> PlayFrames(Engine& engine, GlWindow& window, WindowKeeper& keeper, DesktopInput& input,
                                  const DesktopOptions& options) {
    std::optional<Picture> lastFrame;
    long frame = 0;
    TextEntryArea textEntry;
    RunFrameLoop(options.vsync, [&](double frameTime) {
        if (options.frames >= 0 && frame >= options.frames) return false;
        bool quit = false;
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window.sdl(), &windowW, &windowH);
        const glm::ivec2 drawable = window.drawableSize();
        for (SDL_Event event; SDL_PollEvent(&event);)
            if (!keeper.Handle(event) && !input.Handle(event, {windowW, windowH}, drawable)) quit = true;
        if (quit) return false;
        FitScreen(engine, window);
        engine.Frame(static_cast<float>(frameTime));
        textEntry.Follow(engine, {windowW, windowH}, drawable);

        const bool finished = engine.app().quitRequested() || frame + 1 == options.frames;
        if (finished && !options.screenshot.empty()) ReadPixels(window.drawableSize(), lastFrame.emplace());
        window.Swap();
        NoteFirstFrame(window);
        if (options.frameShown) options.frameShown();
        ++frame;
        return !finished;
    });
    return lastFrame;
}

}  // namespace

// What the process leaves to its exit, held where the leak checker sees it
// still reachable (not lost, only left); outside the unnamed namespace, so the
// stores are not optimised away.
struct LeftForExit {
    GlWindow* window = nullptr;
    MixerAudioDevice* audio = nullptr;
    FrameRenderer* renderer = nullptr;
    GlRenderDevice* renderDevice = nullptr;
};
LeftForExit leftForExit;

int RunDesktop(Engine& engine, const DesktopOptions& options, const Prelude& prelude) {
    std::string error;
    const WindowPlace saved = options.rememberPlace ? WindowPlace::Load(engine.prefs(), options.window) : WindowPlace{};
    GlWindow::Settings settings;
    settings.size = options.rememberPlace && !options.windowAskedFor ? saved.size : options.window;
    settings.position = saved.position;
    settings.fullscreen = options.fullscreen || saved.fullscreen;
    settings.vsync = options.vsync;
    // A player who started the game twice sees it where they look, not only on a terminal.
    if (!engine.app().ownsDataFolder()) settings.title += " (not saving: another Kettlewick has its data)";
    // Before the window, so that the font and the sound library open while it opens.
    OpenMixerLibraryAhead();
    std::future<LabelFont> font = std::async(std::launch::async, OpenLabelFont);
    auto window = GlWindow::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "kettlewick: cannot open a window with OpenGL 3.3: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<MixerAudioDevice> audio = MixerAudioDevice::Open(engine.log(), options.sounds, options.music);
    std::fprintf(stderr, "kettlewick: video driver %s, %s\n", window->videoDriver().c_str(),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    auto renderer = std::make_unique<FrameRenderer>(engine.log(), font.get());
    auto renderDevice = std::make_unique<GlRenderDevice>(engine, *renderer);
    DesktopInput input(engine);
    DeviceMotion deviceMotion(engine.input().motion());
    const auto draw = [&] {
        if (audio) audio->CatchUp();  // once a frame: the sounds made meanwhile start
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const glm::ivec2 drawable = window->drawableSize();
        renderer->DrawFrame(engine, ScreenTurn::ForWindow(drawable), RenderScaleFor(drawable));
    };
    // The frame as the engine stands, drawn anew: the last one shown may be gone from the back buffer.
    const auto drawAndRead = [&] {
        Picture picture;
        draw();
        ReadPixels(window->drawableSize(), picture);
        return picture;
    };
    Installed installed(engine, *renderDevice, audio.get(), draw);
    WindowKeeper keeper(window->sdl(), {settings.position, settings.size, false});
    SDL_StartTextInput();
    FitScreen(engine, *window);
    OfferControlPlaces(engine);

    int status = 0;
    if (prelude) {
        engine.setDrawHook([&] {
            draw();
            window->Swap();
            NoteFirstFrame(*window);
            if (options.frameShown) options.frameShown();
            DropInput(engine);
        });
        status = prelude([&](const std::string& path) { return WriteScreenshot(path, drawAndRead(), engine.log()); });
        engine.setDrawHook(draw);
    }
    if (status == 0) {
        std::optional<Picture> lastFrame = PlayFrames(engine, *window, keeper, input, options);
        if (!options.screenshot.empty()) {
            if (!lastFrame) lastFrame = drawAndRead();  // closed from the window, or no frames to play
            if (!WriteScreenshot(options.screenshot, *lastFrame, engine.log())) status = 1;
        }
    }
    SDL_StopTextInput();
    if (options.rememberPlace) keeper.Current().Save(engine.prefs());
    engine.prefs().Save();
    if (options.processEndsAfter)
        leftForExit = {window.release(), audio.release(), renderer.release(), renderDevice.release()};
    return status;
}

}  // namespace kw
