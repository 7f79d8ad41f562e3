#include "desktop/AudioClose.h"

#include <SDL.h>

#include <future>
#include <thread>

#include "desktop/MixerLibrary.h"

namespace kw {
namespace {

// Main thread only. Made by a promise, so it never waits when it goes at exit.
std::shared_future<void>& EarlierClose() {
    static std::shared_future<void> closing;
    return closing;
}

}  // namespace

void CloseAudioBehind() {
    std::promise<void> closed;
    EarlierClose() = closed.get_future().share();
    // Only the mixer's close runs there: SDL's subsystem counts are not safe to
    // change from two threads, so the subsystem ends on the main thread, later.
    std::thread([closed = std::move(closed)]() mutable {
        Mixer()->CloseAudio();
        closed.set_value();
    }).detach();
}

void AwaitEarlierAudioClose() {
    std::shared_future<void>& earlier = EarlierClose();
    if (!earlier.valid()) return;
    earlier.wait();
    earlier = {};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kw
