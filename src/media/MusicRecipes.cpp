#include "media/MusicRecipes.h"

#include <map>
#include <string>

namespace kw {
namespace {

using Drums = Song::Drums;
using Bass = Song::Bass;
constexpr int R = Song::kRest;

// In A minor: the sections of a workout track, from a quiet start through
// verses and choruses, a breakdown and the builds that lift back into them.
Song GymSong() {
    Song song;
    song.bpm = 126;
    song.tonic = 0;  // A
    song.minor = true;
    song.motifs = {
        {0, R, 2, R, 4, 2, R, 0, R, 0, 2, 4, 5, 4, 2, R},  // verse
        {4, 4, 5, 4, 2, R, 0, 2, 4, R, 7, 6, 4, R, 2, R},  // chorus
        {7, R, R, 4, R, R, 2, R, 4, R, R, 2, 0, R, R, R},  // breakdown, sparse
        {0, 2, 4, 7, 4, 2, 0, R, 0, 2, 4, 7, 9, 7, 4, R},  // second verse, climbing
    };
    const std::vector<int> verse = {0, 5, 2, 6}, chorus = {5, 2, 6, 0}, low = {3, 0, 5, 6}, rise = {3, 4, 5, 6};
    song.sections = {
        {8, verse, Drums::Hats, Bass::None, 0.10f, 0.05f, 0, 0},
        {16, verse, Drums::Full, Bass::Roots, 0.06f, 0, 0.09f, 0},
        {16, chorus, Drums::Full, Bass::Pulse, 0.08f, 0.05f, 0.10f, 1},
        {8, low, Drums::None, Bass::None, 0.12f, 0.04f, 0.07f, 2},
        {8, {5, 6}, Drums::Build, Bass::Roots, 0.08f, 0.05f, 0, 0},
        {16, verse, Drums::Full, Bass::Pulse, 0.06f, 0.04f, 0.09f, 3},
        {16, chorus, Drums::Full, Bass::Pulse, 0.08f, 0.05f, 0.10f, 1},
        {8, rise, Drums::Half, Bass::Walk, 0.10f, 0, 0.08f, 2},
        {4, rise, Drums::Build, Bass::Roots, 0.08f, 0.05f, 0, 0},
        {16, chorus, Drums::Full, Bass::Pulse, 0.08f, 0.07f, 0.10f, 3},
        {8, verse, Drums::Hats, Bass::Roots, 0.10f, 0.05f, 0, 0},
    };
    song.gain = 0.43f;  // as loud as the gym's music has always been
    return song;
}

// A calm tune in a major key for the menus: a walking bass under a soft beat.
// `gain` sets it as loud as the menus' music has always been.
Song MenuSong(int tonic, double bpm, bool turned, float gain) {
    Song song;
    song.bpm = bpm;
    song.tonic = tonic;
    song.motifs = {
        {4, R, 2, R, 0, R, 2, 4, 5, R, 4, R, 2, R, R, R},
        {0, 2, 4, R, 4, 5, 4, 2, 0, R, R, 2, 1, R, 0, R},
        {7, R, R, R, 4, R, R, R, 5, R, 4, R, 2, R, R, R},
        {2, 4, 7, R, 4, 2, R, 0, 2, R, 4, 5, 4, R, R, R},
    };
    const std::vector<int> a = {0, 4, 5, 3}, b = {3, 4, 0, 5}, low = {5, 3, 0, 4};
    const Song::Section intro{4, a, Drums::None, Bass::None, 0.12f, 0.06f, 0, 0};
    const Song::Section first{16, a, Drums::Half, Bass::Walk, 0.08f, 0.05f, 0.09f, 0};
    const Song::Section second{16, b, Drums::Half, Bass::Roots, 0.10f, 0, 0.09f, 1};
    const Song::Section rest{8, low, Drums::None, Bass::None, 0.12f, 0.06f, 0.06f, 2};
    const Song::Section again{16, a, Drums::Hats, Bass::Walk, 0.08f, 0.05f, 0.09f, 3};
    const Song::Section last{16, b, Drums::Half, Bass::Walk, 0.10f, 0.05f, 0.09f, 1};
    if (turned) song.sections = {intro, second, first, rest, last, again, intro};
    else song.sections = {intro, first, second, rest, again, last, intro};
    song.gain = gain;
    return song;
}

const std::map<std::string, Song, std::less<>>& Songs() {
    static const std::map<std::string, Song, std::less<>> songs = {
        {"gamePlayTrack", GymSong()},
        {"mainmenu", MenuSong(-9, 96, false, 0.49f)},  // C
        {"selection", MenuSong(-2, 104, true, 0.465f)},  // G
    };
    return songs;
}

}  // namespace

const Song& GameSong(std::string_view name) { return Songs().find(name)->second; }

const MusicRecipes& GameMusicRecipes() {
    static const MusicRecipes recipes = [] {
        MusicRecipes out;
        for (const auto& [name, song] : Songs())
            out.emplace(name, [&song = song](int rate) { return PlaySong(song, rate); });
        return out;
    }();
    return recipes;
}

}  // namespace kw
