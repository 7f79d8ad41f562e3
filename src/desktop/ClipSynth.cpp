/*
 * Turns a clip name and a sample rate into one channel of float samples, computed from sine waves
 * and noise. SynthesizeClip finds the name in a fixed table, and the recipe there sizes a Mix,
 * adds voices to it and takes the buffer out with Done. Voices sum into that one buffer, so
 * overlapping ones blend. No samples are kept: asking for a name again computes them again.
 */
#include "desktop/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace kw {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Twelve semitones double the frequency: 0 gives 440 Hz, 3 gives about 523 Hz and -12 gives 220
// Hz.
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Builds a clip by adding voices into a buffer of a fixed length.
class Mix {
public:
    Mix(int rate, double seconds) : rate_(rate), out_(static_cast<size_t>(seconds * rate), 0.0f) {}

    // A tone from `start` for `length` seconds with a quick attack and an
    // exponential fade; `harmonics` adds odd overtones for a brighter sound.
    void Tone(double start, double length, double hz, float level, double decayPerSecond = 6.0, int harmonics = 1,
              double sweepHzPerSecond = 0.0) {
        Each(start, length, [&](double t) {
            const double attack = std::min(1.0, t / 0.004);
            const double release = std::min(1.0, (length - t) / 0.01);
            // The phase is the integral of a frequency that changes steadily, hence the half and
            // the square. The kick in Loop starts at 110 Hz and, at -300 Hz per second, ends its
            // 0.15 s at 65 Hz.
            const double phase = kTwoPi * (hz * t + 0.5 * sweepHzPerSecond * t * t);
            double v = 0;
            // Even overtones are stepped over, so `harmonics` is the highest one allowed, not a
            // count: 3 sounds the 1st and 3rd, and 2 is the same as 1.
            for (int h = 1; h <= harmonics; h += 2) v += std::sin(phase * h) / h;
            return level * attack * release * std::exp(-decayPerSecond * t) * v;
        });
    }

    // White noise with an exponential fade; `smoothing` 0..1 darkens it.
    void Noise(double start, double length, float level, double decayPerSecond, double smoothing = 0.0) {
        // Filter memory carried from sample to sample; it relies on Each calling the voice once
        // per sample, in time order.
        double low = 0;
        Each(start, length, [&](double t) {
            seed_ = seed_ * 1664525u + 1013904223u;  // fixed seed: the same sound every run
            const double white = static_cast<double>(seed_ >> 8) / 8388608.0 - 1.0;
            // A one-pole low-pass: 0 passes the white noise unchanged, 0.85 keeps 85% of the
            // previous value, and exactly 1 would stay silent.
            low = smoothing * low + (1.0 - smoothing) * white;
            const double release = std::min(1.0, (length - t) / 0.005);
            return level * release * std::exp(-decayPerSecond * t) * low;
        });
    }

    // Call this once, after the last voice, because it moves the buffer out. Clamping waits for
    // the full sum, since voices that are each below 1 can exceed it together.
    std::vector<float> Done() {
        for (float& s : out_) s = std::clamp(s, -1.0f, 1.0f);
        return std::move(out_);
    }

private:
    // Adds one voice to what the buffer already holds. The voice is given seconds since its own
    // start, not the clip's, so its envelope begins at 0 wherever it is placed. Start and length
    // must not be negative, as they become unsigned; samples past the buffer's end are dropped.
    template <class F>
    void Each(double start, double length, F voice) {
        const auto first = static_cast<size_t>(start * rate_);
        const auto count = static_cast<size_t>(length * rate_);
        for (size_t i = 0; i < count && first + i < out_.size(); ++i)
            out_[first + i] += static_cast<float>(voice(static_cast<double>(i) / rate_));
    }

    int rate_;
    std::vector<float> out_;
    // Runs on between Noise calls on the same Mix, so two bursts in one clip differ, while a new
    // Mix starts over.
    std::uint32_t seed_ = 12345;
};

// A loop of `bars` bars at 120 beats a minute: notes land on beats and every
// voice ends before the loop does, so the seam is silent-free and click-free.
std::vector<float> Loop(int rate, const std::vector<int>& melody, const std::vector<int>& bass, bool drums) {
    const double beat = 0.5;
    const double seconds = beat * static_cast<double>(melody.size());
    Mix m(rate, seconds);
    for (size_t i = 0; i < melody.size(); ++i) {
        const double at = beat * static_cast<double>(i);
        m.Tone(at, beat * 0.95, NoteHz(melody[i]), 0.16f, 3.0, 3);
        // The bass list repeats under the melody, two octaves (24 semitones) below the written
        // numbers; a two-note list simply alternates.
        if (!bass.empty()) m.Tone(at, beat * 0.9, NoteHz(bass[i % bass.size()] - 24), 0.22f, 2.0);
        if (drums) {
            m.Tone(at, 0.15, 110.0, 0.45f, 25.0, 1, -300.0);                     // kick
            m.Noise(at + beat * 0.5, 0.05, 0.12f, 60.0);                          // hat
        }
    }
    return m.Done();
}

using Recipe = std::function<std::vector<float>(int)>;

// Built on the first call and then kept. The keys view string literals, so they stay valid for the
// whole run.
const std::map<std::string_view, Recipe>& Recipes() {
    static const std::map<std::string_view, Recipe> recipes = {
        {"buttonClick", [](int r) { Mix m(r, 0.05); m.Noise(0, 0.05, 0.5f, 120.0); m.Tone(0, 0.03, 2000, 0.3f, 150.0); return m.Done(); }},
        {"repetition", [](int r) {
             Mix m(r, 0.22);
             m.Tone(0, 0.09, NoteHz(15), 0.28f, 18.0, 3);     // C6
             m.Tone(0.06, 0.16, NoteHz(22), 0.26f, 14.0, 3);  // G6
             return m.Done();
         }},
        {"notThisOne", [](int r) { Mix m(r, 0.14); m.Tone(0, 0.14, 180, 0.22f, 22.0, 1, -250.0); return m.Done(); }},
        {"charSound", [](int r) { Mix m(r, 0.03); m.Noise(0, 0.03, 0.18f, 250.0, 0.5); return m.Done(); }},
        {"lightOnOff", [](int r) { Mix m(r, 0.08); m.Noise(0, 0.02, 0.4f, 200.0); m.Noise(0.04, 0.03, 0.3f, 200.0); return m.Done(); }},
        {"cameraClick", [](int r) {
             Mix m(r, 0.18);
             m.Noise(0, 0.04, 0.6f, 90.0);
             m.Noise(0.07, 0.08, 0.5f, 50.0, 0.3);
             return m.Done();
         }},
        {"timerWarning", [](int r) {
             Mix m(r, 0.45);
             m.Tone(0, 0.14, 880, 0.35f, 2.0, 5);
             m.Tone(0.22, 0.14, 880, 0.35f, 2.0, 5);
             return m.Done();
         }},
        {"levelComplete", [](int r) {
             Mix m(r, 1.2);
             const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
             for (int i = 0; i < 4; ++i) m.Tone(0.13 * i, i == 3 ? 0.7 : 0.16, NoteHz(notes[i]), 0.3f, 3.0, 3);
             return m.Done();
         }},
        {"splash", [](int r) {
             Mix m(r, 1.6);
             const int notes[] = {3, 10, 15};  // C5 G5 C6, held together as a swell
             for (int i = 0; i < 3; ++i) m.Tone(0.08 * i, 1.4, NoteHz(notes[i]), 0.22f, 2.0, 3);
             return m.Done();
         }},
        {"levelFailed", [](int r) {
             Mix m(r, 1.4);
             const int notes[] = {-2, -5, -9, -14};  // G4 E4 C4 G3
             // Only the last note bends: 20 Hz per second over 0.7 s takes it from about 196 Hz
             // down to 182 Hz.
             for (int i = 0; i < 4; ++i) m.Tone(0.22 * i, i == 3 ? 0.7 : 0.24, NoteHz(notes[i]), 0.3f, 2.5, 3, i == 3 ? -20.0 : 0.0);
             return m.Done();
         }},
        {"carPurchased", [](int r) {
             Mix m(r, 1.0);
             m.Tone(0, 0.9, NoteHz(19), 0.25f, 4.0);   // E6
             m.Tone(0, 0.9, NoteHz(26), 0.12f, 6.0);   // B6
             m.Tone(0.12, 0.85, NoteHz(31), 0.2f, 4.0);  // E7
             return m.Done();
         }},
        {"xpIncreament", [](int r) { Mix m(r, 0.12); m.Tone(0, 0.12, 700, 0.3f, 10.0, 3, 4000.0); return m.Done(); }},
        {"horn", [](int r) {
             Mix m(r, 1.0);
             m.Tone(0, 1.0, 370, 0.22f, 0.3, 7);
             m.Tone(0, 1.0, 440, 0.22f, 0.3, 7);
             return m.Done();
         }},
        {"robotToCar", [](int r) { Mix m(r, 0.6); m.Tone(0, 0.6, 200, 0.3f, 1.0, 5, 900.0); return m.Done(); }},
        {"carToRobot", [](int r) { Mix m(r, 0.6); m.Tone(0, 0.6, 740, 0.3f, 1.0, 5, -900.0); return m.Done(); }},
        {"blast", [](int r) { Mix m(r, 1.2); m.Noise(0, 1.2, 0.8f, 3.5, 0.85); m.Tone(0, 0.4, 60, 0.5f, 6.0); return m.Done(); }},
        {"punchSound", [](int r) { Mix m(r, 0.2); m.Noise(0, 0.2, 0.7f, 30.0, 0.8); m.Tone(0, 0.15, 90, 0.5f, 20.0); return m.Done(); }},
        {"stickManPunchSound", [](int r) { Mix m(r, 0.2); m.Noise(0, 0.2, 0.6f, 35.0, 0.6); m.Tone(0, 0.12, 150, 0.4f, 25.0); return m.Done(); }},
        {"mainmenu", [](int r) { return Loop(r, {3, 7, 10, 7, 5, 8, 12, 8}, {3, 3, 5, 5}, false); }},
        {"selection", [](int r) { return Loop(r, {10, 8, 7, 5, 3, 5, 7, 3}, {3, 8}, false); }},
        {"gamePlayTrack", [](int r) { return Loop(r, {3, 3, 10, 7, 5, 5, 12, 10}, {3, 3, 8, 10}, true); }},
    };
    return recipes;
}

}  // namespace

std::vector<float> SynthesizeClip(std::string_view name, int sampleRate) {
    const auto& recipes = Recipes();
    auto it = recipes.find(name);
    // The rate is checked before the recipe runs, because it sizes the buffer and divides the
    // time. Both failures give an empty clip.
    if (it == recipes.end() || sampleRate <= 0) return {};
    return it->second(sampleRate);
}

const std::vector<std::string_view>& SynthesizedClipNames() {
    // Taken from the table's own keys, so a new recipe is listed without a second edit, in the
    // map's sorted order.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, recipe] : Recipes()) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace kw
