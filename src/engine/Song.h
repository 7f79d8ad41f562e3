#pragma once
#include <memory>
#include <vector>

#include "engine/MusicStream.h"

namespace kw {

// A song written as patterns, for SongStream to play: sections of bars over
// chords of its key, each section saying which parts play. Everything is in
// steps of the key's scale, so every part stays in tune with the others.
struct Song {
    static constexpr int kRest = -99;  // a melody step that plays nothing

    enum class Drums {
        None,
        Hats,   // eighth-note hats and a kick on the bar's first beat
        Half,   // kick on beats 1 and 3, a soft snare on 3, hats
        Full,   // kick on every beat, snare on 2 and 4, hats; a fill ends every fourth bar
        Build,  // kick on every beat under a snare roll that doubles and swells
    };
    enum class Bass {
        None,
        Roots,  // the chord's root on every beat
        Pulse,  // eighth notes on the root, jumping an octave on the off-beats
        Walk,   // root, fifth, octave, fifth
    };
    struct Section {
        int bars = 8;
        std::vector<int> chords;  // the scale degree of each bar's chord (0: the tonic), cycled
        Drums drums = Drums::None;
        Bass bass = Bass::None;
        float pad = 0;   // level of the held chord; 0: none
        float arp = 0;   // level of the sixteenth-note arpeggio; 0: none
        float lead = 0;  // level of the melody; 0: none
        int motif = 0;   // which of the song's motifs the melody varies
        int octave = 0;  // the melody's octave, from the tonic's
    };

    double bpm = 120;
    int tonic = 0;       // semitones from A4
    bool minor = false;  // the natural minor scale, else the major
    // Two bars of melody each, sixteen eighth notes in scale steps over the
    // bar's chord root. Sections vary them bar by bar, so no two bars of a
    // song need sound alike.
    std::vector<std::vector<int>> motifs;
    std::vector<Section> sections;
    float gain = 1;  // over the whole mix

    int bars() const;
    double seconds() const { return bars() * 4 * 60.0 / bpm; }
};

// Plays the song from its beginning and round again after its last bar.
std::unique_ptr<MusicStream> PlaySong(const Song& song, int sampleRate);

}  // namespace kw
