// The game's own music as a player hears it: rendered headless, the way the
// sound device makes it, and measured over minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/MusicRecipes.h"

namespace kw::testing {
namespace {

constexpr int kSongRate = 22050;
constexpr const char* kTracks[] = {"gamePlayTrack", "mainmenu", "selection"};

std::vector<float> Render(const Song& song, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kSongRate));
    auto stream = PlaySong(song, kSongRate);
    for (size_t at = 0; at < out.size(); at += 1024) stream->Fill(out.data() + at, std::min<size_t>(1024, out.size() - at));
    return out;
}

// The first stretch of `window` samples that comes again later, to the sample as
// the device's 16 bits hear it: its start and where it comes again.
std::optional<std::pair<size_t, size_t>> FirstRepeat(const std::vector<float>& s, size_t window) {
    std::vector<std::int16_t> q(s.size());
    for (size_t i = 0; i < s.size(); ++i) q[i] = static_cast<std::int16_t>(std::lround(s[i] * 32767));
    // A rolling hash of every window, then the windows of equal hashes compared.
    constexpr std::uint64_t kBase = 1000003;
    std::uint64_t drop = 1;
    for (size_t i = 1; i < window; ++i) drop *= kBase;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> hashes;
    hashes.reserve(s.size() - window + 1);
    std::uint64_t h = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        if (i >= window) h -= drop * static_cast<std::uint16_t>(q[i - window]);
        h = h * kBase + static_cast<std::uint16_t>(q[i]);
        if (i + 1 >= window) hashes.emplace_back(h, static_cast<std::uint32_t>(i + 1 - window));
    }
    std::sort(hashes.begin(), hashes.end());
    std::optional<std::pair<size_t, size_t>> first;
    for (size_t i = 1; i < hashes.size(); ++i) {
        if (hashes[i].first != hashes[i - 1].first) continue;
        const size_t a = hashes[i - 1].second, b = hashes[i].second;
        if (b - a < window || !std::equal(q.begin() + a, q.begin() + a + window, q.begin() + b)) continue;
        if (!first || a < first->first) first = {{a, b}};
    }
    return first;
}

double Rms(const float* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(n));
}

// A song of one bar played over and over, to show what a loop looks like to the check.
TEST(GameMusic, NoTwoSecondsComeAgainWithinTheFirstTwoMinutes) {
    Song loop = GameSong("gamePlayTrack");
    loop.sections = {loop.sections[1]};
    loop.sections[0].bars = 1;
    ASSERT_TRUE(FirstRepeat(Render(loop, 12), 2 * kSongRate)) << "a one-bar loop is found";

    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        const Song& song = GameSong(name);
        EXPECT_GE(song.seconds(), 180.0) << "minutes before it comes round again";
        const auto repeat = FirstRepeat(Render(song, 120), 2 * kSongRate);
        EXPECT_FALSE(repeat) << "the 2 s from " << repeat->first / double(kSongRate) << " s come again at "
                             << repeat->second / double(kSongRate) << " s";
    }
}

// Stretches of 8 s across three minutes: quiet ones (the start, the breakdown)
// and full ones, some with the bass and kick and some without.
TEST(GameMusic, SectionsDifferInEnergyAndSpectrum) {
    for (const char* name : kTracks) {
        SCOPED_TRACE(name);
        const std::vector<float> s = Render(GameSong(name), 180);
        const size_t stretch = 8 * kSongRate;
        std::vector<double> energy, lowShare;
        for (size_t at = 0; at + stretch <= s.size(); at += stretch) {
            double low = 0, all = 0, smooth = 0;
            for (size_t i = at; i < at + stretch; ++i) {
                smooth += 0.06 * (s[i] - smooth);  // a low pass near 220 Hz
                low += smooth * smooth;
                all += static_cast<double>(s[i]) * s[i];
            }
            energy.push_back(Rms(&s[at], stretch));
            lowShare.push_back(low / all);
        }
        const auto [quiet, loud] = std::minmax_element(energy.begin(), energy.end());
        EXPECT_GT(20 * std::log10(*loud / *quiet), 6.0) << "the sections differ in energy";
        const auto [thin, heavy] = std::minmax_element(lowShare.begin(), lowShare.end());
        EXPECT_GT(*heavy - *thin, 0.15) << "and in how much of them is bass";
    }
}

// As loud as the game's music was (RMS of its former loops: the gym's 0.133,
// the menus' 0.120) and never at full scale.
TEST(GameMusic, AsLoudAsBeforeAndNeverClipped) {
    struct Case {
        const char* name;
        double rms;
    };
    for (const Case c : {Case{"gamePlayTrack", 0.133}, Case{"mainmenu", 0.120}, Case{"selection", 0.120}}) {
        SCOPED_TRACE(c.name);
        const Song& song = GameSong(c.name);
        const std::vector<float> s = Render(song, song.seconds());
        EXPECT_NEAR(20 * std::log10(Rms(s.data(), s.size()) / c.rms), 0.0, 1.5) << "dB from the former loudness";
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.95f);
        for (size_t at = 0; at + 10 * kSongRate <= s.size(); at += 10 * kSongRate)
            EXPECT_LT(20 * std::log10(Rms(&s[at], 10 * kSongRate) / c.rms), 3.0) << "no stretch blares, from " << at / kSongRate << " s";
    }
}

}  // namespace
}  // namespace kw::testing
