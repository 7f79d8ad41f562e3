/*
 * Runs the recipes in turn on a worker thread, which leaves each finished clip in a mutex-guarded
 * list that TakeMade empties. Destruction raises a flag, read between clips, and joins.
 */
#include "desktop/SoundMaker.h"

#include <utility>

namespace kw {

SoundMaker::SoundMaker(const ClipRecipes& recipes, int rate, Convert convert) {
    // The thread keeps copies: the caller's table may go before the last clip is made.
    std::vector<std::pair<std::string, ClipRecipe>> own(recipes.begin(), recipes.end());
    thread_ = std::thread(&SoundMaker::Run, this, std::move(own), rate, std::move(convert));
}

SoundMaker::~SoundMaker() {
    stopping_ = true;
    thread_.join();
}

void SoundMaker::Run(std::vector<std::pair<std::string, ClipRecipe>> recipes, int rate, Convert convert) {
    for (auto& [name, recipe] : recipes) {
        if (stopping_) return;
        // Made before locking, so TakeMade waits at most for a push, not for a recipe.
        Made made{std::move(name), convert(recipe(rate))};
        const std::lock_guard lock(mutex_);
        made_.push_back(std::move(made));
    }
}

std::vector<SoundMaker::Made> SoundMaker::TakeMade() {
    const std::lock_guard lock(mutex_);
    return std::exchange(made_, {});
}

}  // namespace kw
