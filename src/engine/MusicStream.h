#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace kw {

// Music made as it plays: mono samples in -1..1, block after block from its
// start, so minutes of it cost neither the start-up's time nor memory.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // The next `count` samples.
    virtual void Fill(float* out, size_t count) = 0;
};

// A stream of music at the sample rate asked, from its beginning.
using MusicRecipe = std::function<std::unique_ptr<MusicStream>(int sampleRate)>;
// Recipes by clip name; a device sounds the recipe of a clip that holds no samples.
using MusicRecipes = std::map<std::string_view, MusicRecipe, std::less<>>;

}  // namespace kw
