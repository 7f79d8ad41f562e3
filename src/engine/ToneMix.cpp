/*
 * Mixes tones and noise into one buffer by addition. Tone and Noise each describe a voice as a
 * function of the seconds since its start, and Each samples it and adds it in. Sums may pass 1
 * while mixing, as clamping waits for Done, which also gives the buffer away and so comes last.
 */
#include "engine/ToneMix.h"

#include <algorithm>
#include <cmath>

namespace kw {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220.
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

ToneMix::ToneMix(int rate, double seconds) : rate_(rate), out_(static_cast<size_t>(seconds * rate), 0.0f) {}

void ToneMix::Tone(double start, double length, double hz, float level, double decayPerSecond, int harmonics,
                   double sweepHzPerSecond) {
    Each(start, length, [&](double t) {
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);
        // The integral of a pitch of hz + sweepHzPerSecond * t, so the sweep glides without jumps.
        const double phase = kTwoPi * (hz * t + 0.5 * sweepHzPerSecond * t * t);
        double v = 0;
        // `harmonics` is the highest overtone, not a count: 5 adds 1, 3 and 5, and 2 adds just the
        // first.
        for (int h = 1; h <= harmonics; h += 2) v += std::sin(phase * h) / h;
        return level * attack * release * std::exp(-decayPerSecond * t) * v;
    });
}

void ToneMix::Noise(double start, double length, float level, double decayPerSecond, double smoothing) {
    double low = 0;
    Each(start, length, [&](double t) {
        seed_ = seed_ * 1664525u + 1013904223u;  // fixed seed: the same sound every run
        const double white = static_cast<double>(seed_ >> 8) / 8388608.0 - 1.0;
        // Smoothing 0 passes the white noise through; 1 would leave silence.
        low = smoothing * low + (1.0 - smoothing) * white;
        const double release = std::min(1.0, (length - t) / 0.005);
        return level * release * std::exp(-decayPerSecond * t) * low;
    });
}

std::vector<float> ToneMix::Done() {
    for (float& s : out_) s = std::clamp(s, -1.0f, 1.0f);
    return std::move(out_);
}

template <class F>
void ToneMix::Each(double start, double length, F voice) {
    const auto first = static_cast<size_t>(start * rate_);
    const auto count = static_cast<size_t>(length * rate_);
    // A voice running past the buffer's end is cut off there.
    for (size_t i = 0; i < count && first + i < out_.size(); ++i)
        out_[first + i] += static_cast<float>(voice(static_cast<double>(i) / rate_));
}

}  // namespace kw
