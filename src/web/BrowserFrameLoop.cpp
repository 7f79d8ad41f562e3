// The player's loop in a browser: the page's own, one step before each paint. The call
// leaves the program's stack where it stands (emscripten's simulated endless loop), so the
// game's objects on it live on for the steps.
#include <emscripten.h>

#include <algorithm>

#include "desktop/FrameLoop.h"

namespace kw {
namespace {

constexpr double kLongestFrame = 0.25;  // after a hidden tab or a stall, catch up this much at most

struct BrowserLoop {
    FrameStep step;
    double lastMs = 0;
};

void StepOnce(void* data) {
    auto& loop = *static_cast<BrowserLoop*>(data);
    const double now = emscripten_get_now();
    const double seconds = loop.lastMs > 0 ? std::min((now - loop.lastMs) / 1000.0, kLongestFrame) : 1.0 / 60.0;
    loop.lastMs = now;
    if (!loop.step(seconds)) emscripten_cancel_main_loop();
}

}  // namespace

// The browser paces the frames (requestAnimationFrame): nothing is slept out here.
void RunFrameLoop(bool, const FrameStep& step) {
    // Kept for the page's life: the loop never hands back.
    auto* loop = new BrowserLoop{step};
    emscripten_set_main_loop_arg(StepOnce, loop, 0, true);
}

}  // namespace kw
