/*
 * Keeps a window's size, position and full-screen flag across runs, and switches a live SDL window
 * between its windowed place and desktop full screen. WindowPlace turns preference values into a
 * place and back, while WindowKeeper remembers the last windowed place because SDL reports the
 * full-screen geometry during full screen. Current joins that remembered or live place with the
 * present mode, ready to be saved.
 */
#include "desktop/WindowPlace.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Preferences.h"

namespace kw {
namespace {

// The desktop's own preference keys.
constexpr char kX[] = "windowx";
constexpr char kY[] = "windowy";
constexpr char kWidth[] = "windowwidth";
constexpr char kHeight[] = "windowheight";
constexpr char kFullscreen[] = "windowfullscreen";

constexpr glm::ivec2 kSmallest{320, 180};
constexpr int kLargestSide = 16384;

}  // namespace

WindowPlace WindowPlace::Load(const Preferences& prefs, glm::ivec2 size) {
    WindowPlace out;
    out.size = size;
    const int width = prefs.GetInt(kWidth), height = prefs.GetInt(kHeight);
    // Width and height are accepted together or not at all: a saved 300 by 900 fails the width
    // test, so the caller's size stands.
    if (width >= kSmallest.x && height >= kSmallest.y && width <= kLargestSide && height <= kLargestSide)
        out.size = {width, height};
    if (prefs.HasKey(kX) && prefs.HasKey(kY)) out.position = glm::ivec2(prefs.GetInt(kX), prefs.GetInt(kY));
    out.fullscreen = prefs.GetInt(kFullscreen) == 1;
    return out;
}

void WindowPlace::Save(Preferences& prefs) const {
    prefs.SetInt(kWidth, size.x);
    prefs.SetInt(kHeight, size.y);
    if (position) {
        prefs.SetInt(kX, position->x);
        prefs.SetInt(kY, position->y);
    }
    prefs.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

WindowKeeper::WindowKeeper(SDL_Window* window, const WindowPlace& opened)
    : window_(window), windowed_(Fullscreen() ? opened : Windowed()) {
    windowed_.fullscreen = false;
}

bool WindowKeeper::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F11) return false;
    // A held key sends repeats, which are consumed without switching back and forth.
    if (!event.key.repeat) ToggleFullscreen();
    return true;
}

void WindowKeeper::ToggleFullscreen() {
    const bool toFullscreen = !Fullscreen();
    // This has to be read before the switch, while SDL still reports the windowed geometry.
    if (toFullscreen) windowed_ = Windowed();
    SDL_SetWindowFullscreen(window_, toFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (toFullscreen) return;
    // Back to the window as it was, also where the video driver does not restore it.
    SDL_SetWindowSize(window_, windowed_.size.x, windowed_.size.y);
    if (windowed_.position) SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
}

// SDL's desktop full-screen value includes the plain full-screen bit, so either kind gives a
// nonzero result.
bool WindowKeeper::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

WindowPlace WindowKeeper::Windowed() const {
    WindowPlace place;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    place.position = glm::ivec2(x, y);
    // Raised to the minimum that Load accepts, so a 200 by 100 window is kept as 320 by 180.
    place.size = {std::max(w, kSmallest.x), std::max(h, kSmallest.y)};
    return place;
}

WindowPlace WindowKeeper::Current() const {
    WindowPlace place = Fullscreen() ? windowed_ : Windowed();
    place.fullscreen = Fullscreen();
    return place;
}

}  // namespace kw
