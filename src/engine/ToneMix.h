#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace kw {

// A clip made from tones and noise at the sample rate asked: mono samples in -1..1.
using ClipRecipe = std::function<std::vector<float>(int sampleRate)>;
// Recipes by clip name; a device sounds the recipe of a clip that holds no samples.
using ClipRecipes = std::map<std::string_view, ClipRecipe, std::less<>>;

// The frequency of the note `semitonesFromA4` semitones above A4 (440 Hz).
double NoteHz(int semitonesFromA4);

// Builds a clip by adding voices into a buffer of a fixed length.
class ToneMix {
public:
    ToneMix(int rate, double seconds);

    // A tone from `start` for `length` seconds with a quick attack and an
    // exponential fade; `harmonics` adds odd overtones for a brighter sound.
    void Tone(double start, double length, double hz, float level, double decayPerSecond = 6.0, int harmonics = 1,
              double sweepHzPerSecond = 0.0);
    // White noise with an exponential fade; `smoothing` 0..1 darkens it.
    void Noise(double start, double length, float level, double decayPerSecond, double smoothing = 0.0);

    // The samples, clamped to -1..1.
    std::vector<float> Done();

private:
    template <class F>
    void Each(double start, double length, F voice);

    int rate_;
    std::vector<float> out_;
    std::uint32_t seed_ = 12345;
};

}  // namespace kw
