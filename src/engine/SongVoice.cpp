/*
 * Turns one note into mono samples, one call at a time. The constructor converts the instrument's
 * attack and decay from seconds to per-sample figures. Next() then makes a raw wave from the
 * running phase or the noise generator, shapes it by attack, end fade, decaying envelope and
 * level, and moves the state on by one sample. Because phase, envelope, sweep and noise all carry
 * over between calls, samples can only be taken in order.
 */
#include "engine/SongVoice.h"

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Shape {
    double attackSeconds;
    double decayPerSecond;
};

Shape ShapeOf(Instrument instrument) {
    switch (instrument) {
        case Instrument::Kick: return {0.002, 9};
        case Instrument::Snare: return {0.001, 16};
        case Instrument::Hat: return {0.001, 45};
        case Instrument::OpenHat: return {0.001, 9};
        case Instrument::Crash: return {0.002, 2.2};
        case Instrument::Bass: return {0.006, 1.6};
        case Instrument::Pad: return {0.18, 0.35};
        case Instrument::Lead: return {0.008, 2.5};
        case Instrument::Pluck: return {0.002, 11};
    }
    return {0.005, 3};
}

}  // namespace

SongVoice::SongVoice(const SongNote& note, int rate, std::uint32_t noiseSeed)
    : note_(note), rate_(rate), seed_(noiseSeed | 1u) {
    // Both ramps are at least one sample, as Next() divides by them. The fade takes at most half
    // the note: at 48000 Hz it is 384 samples, but 50 for a note of 100.
    const Shape shape = ShapeOf(note.instrument);
    attack_ = std::max<long long>(1, std::llround(shape.attackSeconds * rate));
    fade_ = std::max<long long>(1, std::min(note.length / 2, static_cast<long long>(0.008 * rate)));
    // Multiplied in once a sample, this comes to exp(-decayPerSecond) after a second.
    decay_ = std::exp(-shape.decayPerSecond / rate);
    if (note.instrument == Instrument::Kick) sweep_ = 110;
}

double SongVoice::Noise() {
    // The unsigned product wraps by design; the top 24 bits then map to -1 up to just under 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<double>(seed_ >> 8) / 8388608.0 - 1.0;
}

// White noise less its low part: the hiss of cymbals.
double SongVoice::HighNoise() {
    const double white = Noise();
    low_ += 0.45 * (white - low_);
    return white - low_;
}

float SongVoice::Next() {
    if (done()) return 0;
    const double step = kTwoPi * note_.hz / rate_;
    double v = 0;
    switch (note_.instrument) {
        case Instrument::Kick:
            // The pitch starts at 158 Hz and sinks toward 48. Adding to the phase, rather than
            // computing it from the time, keeps the wave unbroken as the pitch moves.
            phase_ += kTwoPi * (48 + sweep_) / rate_;
            sweep_ *= 1 - 28.0 / rate_;
            v = std::sin(phase_);
            break;
        case Instrument::Snare:
            phase_ += kTwoPi * 185 / rate_;
            v = 0.65 * Noise() + 0.45 * std::sin(phase_);
            break;
        case Instrument::Hat:
        case Instrument::OpenHat:
        case Instrument::Crash:
            v = HighNoise();
            break;
        case Instrument::Bass:
            phase_ += step;
            v = std::sin(phase_) + 0.45 * std::sin(2 * phase_) + 0.22 * std::sin(3 * phase_);
            break;
        case Instrument::Pad:
            phase_ += step;
            v = std::sin(phase_) + 0.6 * std::sin(phase_ * 1.004 + 1.0) + 0.2 * std::sin(2 * phase_);
            break;
        case Instrument::Lead:
            phase_ += step * (1 + 0.003 * std::sin(kTwoPi * 5.5 * static_cast<double>(played_) / rate_));
            v = std::sin(phase_) + 0.3 * std::sin(3 * phase_) + 0.12 * std::sin(5 * phase_);
            break;
        case Instrument::Pluck:
            phase_ += step;
            v = std::sin(phase_) + 0.35 * std::sin(2 * phase_) + 0.15 * std::sin(3 * phase_);
            break;
    }
    // Counting from one makes the first sample audible: an attack of 96 samples starts at 1/96.
    const double attack = std::min(1.0, static_cast<double>(played_ + 1) / static_cast<double>(attack_));
    const double fade = std::min(1.0, static_cast<double>(note_.length - played_) / static_cast<double>(fade_));
    const double out = note_.level * attack * fade * envelope_ * v;
    envelope_ *= decay_;
    ++played_;
    return static_cast<float>(out);
}

}  // namespace kw
