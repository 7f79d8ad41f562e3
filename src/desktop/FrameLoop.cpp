#include "desktop/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

namespace kw {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // after a stall, catch up this much at most

}  // namespace

void RunFrameLoop(bool paced, const FrameStep& step) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double frameTime = kFrameSeconds;
    while (step(frameTime)) {
        Uint64 now = SDL_GetPerformanceCounter();
        // A frame that ends early is slept out: a driver may take the swap interval and not
        // wait on it (the offscreen one does), and a real vsync swap leaves nothing to sleep.
        if (paced) {
            const double spent = static_cast<double>(now - last) / ticksPerSecond;
            if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
        frameTime = std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrame);
        last = now;
    }
}

}  // namespace kw
