#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ToneMix.h"

namespace kw {

// Makes a device's synthesised sounds on a thread of its own, one clip after
// another, so that opening the device (and the first frame) never waits for
// them: they take about a quarter of the start-up. Each clip is also turned
// into the device's format there; the main thread takes them as they are done.
class SoundMaker {
public:
    struct Made {
        std::string name;
        std::vector<unsigned char> pcm;  // in the device's format; empty when the recipe gave nothing
    };
    // Mono samples at the device's rate to the device's format (called on the maker's thread).
    using Convert = std::function<std::vector<unsigned char>(const std::vector<float>& mono)>;

    SoundMaker(const ClipRecipes& recipes, int rate, Convert convert);
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;
    // Stops after the clip under way and waits for it.
    ~SoundMaker();

    // The clips made since the previous call, every recipe once.
    std::vector<Made> TakeMade();

private:
    void Run(std::vector<std::pair<std::string, ClipRecipe>> recipes, int rate, Convert convert);

    std::mutex mutex_;
    std::vector<Made> made_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace kw
