#pragma once
#include <cstdint>

namespace kw {

// The instruments of a song, each a small synthesiser.
enum class Instrument { Kick, Snare, Hat, OpenHat, Crash, Bass, Pad, Lead, Pluck };

// One note of a song, in samples from the song's start.
struct SongNote {
    Instrument instrument;
    long long start;
    long long length;  // the fade at its end included
    double hz;         // unused by the drums
    float level;
};

// A note sounding: its oscillator and envelope, one sample at a time. A drum's
// noise is seeded from where the note falls in its bar, so two bars written
// alike sound alike to the sample.
class SongVoice {
public:
    SongVoice(const SongNote& note, int rate, std::uint32_t noiseSeed);
    // The next sample; 0 once the note has ended.
    float Next();
    bool done() const { return played_ >= note_.length; }
    long long start() const { return note_.start; }

private:
    double Noise();
    double HighNoise();

    SongNote note_;
    int rate_;
    long long played_ = 0;
    long long attack_;
    long long fade_;
    double phase_ = 0;
    double envelope_ = 1;
    double decay_;      // the envelope's factor a sample
    double sweep_ = 0;  // the kick's falling pitch, Hz over its base
    std::uint32_t seed_;
    double low_ = 0;
};

}  // namespace kw
