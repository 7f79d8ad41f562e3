/*
 * Plays a song by writing its notes one bar at a time and mixing them sample by sample. When
 * playback reaches a bar, Arrange turns its section's settings into notes, which wait in order of
 * start; Fill makes each a voice when its time comes, sums the voices and drops those that are
 * done. Variation comes from hashing the bar number instead of a random source, so a song plays
 * the same notes each time it is started.
 */
#include "engine/Song.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "engine/SongVoice.h"

namespace kw {
namespace {

// Semitones above the tonic for each scale degree; Semitones() adds the octaves.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Scatters the bits so that neighbouring inputs, such as successive bars, give unrelated results.
// The arithmetic is unsigned, so overflow simply wraps.
std::uint32_t Mix(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    return v ^ (v >> 16);
}

// Where a bar of the song falls: its section and its place there.
struct BarOf {
    // Points into the stream's own copy of the song, which stays unchanged while it plays.
    const Song::Section* section;
    int index;      // the section's how-manieth
    int bar;        // within the section
    int chord;      // its chord's scale degree
};

class SongStream final : public MusicStream {
public:
    // At 48000 samples a second and 120 bpm, beat_ is 24000. It stays a double, as most tempos
    // give no whole number.
    SongStream(const Song& song, int rate) : song_(song), rate_(rate), beat_(rate * 60.0 / song.bpm), bars_(song.bars()) {}

    void Fill(float* out, size_t count) override {
        for (size_t i = 0; i < count; ++i, ++at_) {
            while (at_ >= BarStart(nextBar_)) Arrange(nextBar_++);
            while (!waiting_.empty() && waiting_.front().start <= at_) {
                const SongNote& note = waiting_.front();
                // The seed comes from the instrument and the note's distance from its bar's start.
                // The voice is made before the erase below, which invalidates `note`.
                voices_.emplace_back(note, rate_, Mix(static_cast<std::uint32_t>(note.start - BarStart(BarAt(note.start))) * 31u +
                                                      static_cast<std::uint32_t>(note.instrument)));
                waiting_.erase(waiting_.begin());
            }
            double sum = 0;
            for (SongVoice& v : voices_) sum += v.Next();
            std::erase_if(voices_, [](const SongVoice& v) { return v.done(); });
            // Overlapping parts can add up to more than full scale, so the mix is cut off at -1
            // and 1.
            out[i] = static_cast<float>(std::clamp(sum * song_.gain, -1.0, 1.0));
        }
    }

private:
    // Worked out from the bar number each time; adding up rounded bar lengths would let the error
    // grow as the song plays on.
    long long BarStart(long long bar) const { return std::llround(static_cast<double>(bar) * 4 * beat_); }
    long long BarAt(long long sample) const { return static_cast<long long>(static_cast<double>(sample) / (4 * beat_)); }

    // Wraps the running bar number into the song, then walks the sections. With sections of 8 and
    // 4 bars, bar 21 becomes 9, and taking off 8 leaves bar 1 of the second section. A section
    // without chords stays on the tonic.
    BarOf Find(long long bar) const {
        int left = static_cast<int>(bar % bars_);
        int index = 0;
        for (const Song::Section& s : song_.sections) {
            if (left < s.bars) return {&s, index, left, s.chords.empty() ? 0 : s.chords[static_cast<size_t>(left) % s.chords.size()]};
            left -= s.bars;
            ++index;
        }
        return {&song_.sections.front(), 0, 0, 0};
    }

    // Semitones from A4 of a step of the key's scale (0: the tonic).
    int Semitones(int step) const {
        // Rounds down, not toward zero, so steps below the tonic index the scale properly: step -1
        // is octave -1, degree 6, which in major is 11 - 12 = -1 semitone.
        const int octave = static_cast<int>(std::floor(step / 7.0));
        const int degree = step - 7 * octave;
        return song_.tonic + 12 * octave + (song_.minor ? kMinor : kMajor)[degree];
    }
    static double Hz(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

    // `beat` counts from the start of the bar being arranged, so barStart_ must be set first. A
    // note lasts at least one sample, and notes with the same start keep the order they were added
    // in.
    void Add(Instrument instrument, double beat, double beats, int semitones, float level) {
        const long long start = barStart_ + std::llround(beat * beat_);
        SongNote note{instrument, start, std::max<long long>(1, std::llround(beats * beat_)), Hz(semitones), level};
        waiting_.insert(std::upper_bound(waiting_.begin(), waiting_.end(), note,
                                         [](const SongNote& a, const SongNote& b) { return a.start < b.start; }),
                        note);
    }
    void Drum(Instrument instrument, double beat, float level, double beats = 1) { Add(instrument, beat, beats, 0, level); }

    void Arrange(long long bar) {
        barStart_ = BarStart(bar);
        const BarOf b = Find(bar);
        const Song::Section& s = *b.section;
        // A triad from every other scale step, an octave down. Its 4.6 beats overlap the next
        // bar's chord by 0.6.
        if (s.pad > 0)
            for (int tone : {0, 2, 4}) Add(Instrument::Pad, 0, 4.6, Semitones(b.chord + tone) - 12, s.pad);
        Bass(s.bass, b.chord);
        Drums(b);
        if (s.lead > 0) Melody(b, bar);
        if (s.arp > 0)
            for (int i = 0; i < 16; ++i) {
                // Each bar of a phrase starts the figure a note further on.
                static constexpr int kTones[8] = {0, 2, 4, 7, 4, 2, 4, 7};
                // Sixteenths, the first of each beat at full level. In bar 1 of a section the
                // figure starts at kTones[1], the third.
                Add(Instrument::Pluck, 0.25 * i, 0.5, Semitones(b.chord + kTones[(i + b.bar) % 8]), s.arp * (i % 4 ? 0.7f : 1.0f));
            }
    }

    void Bass(Song::Bass bass, int chord) {
        const int root = Semitones(chord) - 24;
        switch (bass) {
            case Song::Bass::None: return;
            case Song::Bass::Roots:
                for (int beat = 0; beat < 4; ++beat) Add(Instrument::Bass, beat, 0.9, root, 0.5f);
                return;
            case Song::Bass::Pulse:
                for (int e = 0; e < 8; ++e) Add(Instrument::Bass, 0.5 * e, 0.45, root + (e % 2 ? 12 : 0), e % 2 ? 0.32f : 0.5f);
                return;
            case Song::Bass::Walk: {
                // Scale steps above the chord's root, not semitones: 4 is the fifth and 7 the
                // octave.
                const int steps[4] = {0, 4, 7, 4};
                for (int beat = 0; beat < 4; ++beat) Add(Instrument::Bass, beat, 0.95, Semitones(chord + steps[beat]) - 24, 0.45f);
                return;
            }
        }
    }

    // Eighth-note hats before `until`, the off-beats only if `offBeats`.
    void Hats(float level, bool offBeats = false, double until = 4) {
        // Off-beats are the odd eighths. The open hat falls on the last eighth of a full bar, so a
        // fill that cuts the hats short leaves it out.
        for (int e = offBeats ? 1 : 0; 0.5 * e < until; e += offBeats ? 2 : 1)
            Drum(e == 7 && !offBeats ? Instrument::OpenHat : Instrument::Hat, 0.5 * e, level * (e % 2 ? 1.0f : 0.6f),
                 e == 7 ? 0.5 : 0.25);
    }

    void Drums(const BarOf& b) {
        const Song::Section& s = *b.section;
        const bool sectionEnd = b.bar == s.bars - 1;
        const bool phraseEnd = b.bar % 4 == 3;
        if (b.bar == 0 && s.drums != Song::Drums::None && s.drums != Song::Drums::Build) Drum(Instrument::Crash, 0, 0.22f, 3);
        switch (s.drums) {
            case Song::Drums::None: return;
            case Song::Drums::Hats: {
                // The off-beats alone at first, then every eighth over a second kick.
                const bool later = b.bar * 2 >= s.bars;
                Drum(Instrument::Kick, 0, 0.7f, 1);
                if (later) Drum(Instrument::Kick, 2, 0.6f, 1);
                Hats(0.12f, !later);
                return;
            }
            case Song::Drums::Half:
                Drum(Instrument::Kick, 0, 0.6f, 1);
                Drum(Instrument::Kick, 2, 0.55f, 1);
                Drum(Instrument::Snare, 2, 0.22f, 0.5);
                Hats(0.08f);
                if (b.bar % 8 == 7) Drum(Instrument::Snare, 3.5, 0.16f, 0.5), Drum(Instrument::Snare, 3.75, 0.2f, 0.5);
                return;
            case Song::Drums::Full: {
                // The beat where a snare fill takes over from hats and backbeat: the last two
                // beats of a section, the last beat of other phrases, or 4 for no fill.
                const double fillFrom = sectionEnd ? 2 : phraseEnd ? 3 : 4;
                for (int beat = 0; beat < 4; ++beat) Drum(Instrument::Kick, beat, 0.75f, 1);
                Hats(0.13f, false, fillFrom);
                // Sections take turns at a sixteenth before the snares, or all sixteenths.
                if (b.index % 3 == 1) Drum(Instrument::Hat, 0.75, 0.08f, 0.25), Drum(Instrument::Hat, 2.75, 0.08f, 0.25);
                if (b.index % 3 == 2)
                    for (double at = 0.25; at < fillFrom; at += 0.5) Drum(Instrument::Hat, at, 0.05f, 0.25);
                for (double beat : {1.0, 3.0})
                    if (beat < fillFrom) Drum(Instrument::Snare, beat, 0.4f, 0.5);
                // The fill swells: from beat 3 its four hits are 0.18, 0.235, 0.29 and 0.345. When
                // fillFrom is 4 the loop never runs, so the division by zero isn't reached.
                for (double at = fillFrom; at < 4; at += 0.25)
                    Drum(Instrument::Snare, at, static_cast<float>(0.18 + 0.22 * (at - fillFrom) / (4 - fillFrom)), 0.25);
                return;
            }
            case Song::Drums::Build: {
                // Over 8 bars this climbs from 1/8 to 1, while the roll goes from 8 hits a bar to
                // 16 at bar 4.
                const float rise = static_cast<float>(b.bar + 1) / static_cast<float>(s.bars);
                const double step = b.bar * 2 < s.bars ? 0.5 : 0.25;
                for (int beat = 0; beat < 4; ++beat) Drum(Instrument::Kick, beat, 0.5f + 0.25f * rise, 1);
                for (double at = 0; at < 4; at += step) Drum(Instrument::Snare, at, 0.08f + 0.3f * rise, step);
                return;
            }
        }
    }

    // The motif's bar, varied: a cadence ends each phrase of four bars, a pickup
    // leads into each eighth bar, the second four bars of eight answer the
    // first a third higher, the second half of a long section goes up an
    // octave, and a note or two of the other bars move, as a player varies a tune.
    void Melody(const BarOf& b, long long bar) {
        const Song::Section& s = *b.section;
        // The remainders need at least one motif, and a non-empty one, in any song whose sections
        // have a lead.
        const std::vector<int>& motif = song_.motifs[static_cast<size_t>(s.motif) % song_.motifs.size()];
        int steps[8];
        for (int e = 0; e < 8; ++e) steps[e] = motif[static_cast<size_t>((b.bar % 2) * 8 + e) % motif.size()];
        // `bar` keeps counting when the song starts over, so the moved notes can differ from one
        // round to the next.
        const std::uint32_t h = Mix(static_cast<std::uint32_t>(bar) * 977u + 13u);
        // Tested before the cadence, since the eighth bar also ends a phrase of four.
        if (b.bar % 8 == 7) {
            steps[4] = steps[5] = Song::kRest, steps[6] = 4, steps[7] = 5;
        } else if (b.bar % 4 == 3) {
            steps[4] = 2, steps[5] = 1, steps[6] = 0, steps[7] = Song::kRest;
        } else {
            // Separate bits of the hash choose the note to move, its direction, the rest to fill
            // and whether to fill it.
            int& moved = steps[h % 8];
            if (moved != Song::kRest) moved += (h >> 3) & 1 ? 1 : -1;
            int& filled = steps[(h >> 5) % 8];
            if (filled == Song::kRest && (h >> 9) & 1) filled = 2;
        }
        // In scale steps, 7 an octave and 2 a third. Bar 12 of a 16-bar section gets both, 9.
        const int lift = (s.bars >= 16 && b.bar * 2 >= s.bars ? 7 : 0) + (b.bar % 8 >= 4 ? 2 : 0);
        for (int e = 0; e < 8; ++e) {
            if (steps[e] == Song::kRest) continue;
            // A note before a rest rings on into it. Testing e == 7 first keeps steps[8] from
            // being read.
            const bool held = e == 7 || steps[e + 1] == Song::kRest;
            Add(Instrument::Lead, 0.5 * e, held ? 0.95 : 0.48, Semitones(b.chord + steps[e] + lift) + 12 * s.octave, s.lead);
        }
    }

    Song song_;
    int rate_;
    double beat_;  // samples a beat
    int bars_;
    long long at_ = 0;
    long long nextBar_ = 0;
    long long barStart_ = 0;
    std::vector<SongNote> waiting_;  // by start
    std::vector<SongVoice> voices_;
};

}  // namespace

int Song::bars() const {
    return std::accumulate(sections.begin(), sections.end(), 0, [](int n, const Section& s) { return n + s.bars; });
}

std::unique_ptr<MusicStream> PlaySong(const Song& song, int sampleRate) {
    // Without a bar to play, Find would divide by zero.
    if (song.sections.empty() || song.bars() <= 0) return nullptr;
    return std::make_unique<SongStream>(song, sampleRate);
}

}  // namespace kw
