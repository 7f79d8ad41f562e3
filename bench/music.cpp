// The game's music as a player hears it, made the way the sound device makes
// it: for every track, how long it runs before it comes round again, its
// loudness (RMS and peak) over the first SECONDS, and what making it costs
// (milliseconds of one core per second of music). Given a FILE it also writes
// each track's first SECONDS as a 16-bit mono WAV, FILE-<name>.wav, to listen
// to or to check with `sox FILE-gamePlayTrack.wav -n stat`.
//   kw_bench_music [SECONDS [FILE]]
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "media/MusicRecipes.h"

namespace {

constexpr int kRate = 44100;

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (float v : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const std::string file = argc > 2 ? argv[2] : "";
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: kw_bench_music [SECONDS [FILE]]\n");
        return 2;
    }
    for (const auto& [name, recipe] : kw::GameMusicRecipes()) {
        std::vector<float> samples(static_cast<size_t>(seconds * kRate));
        const auto start = std::chrono::steady_clock::now();
        auto stream = recipe(kRate);
        // In the blocks the sound device asks for.
        for (size_t at = 0; at < samples.size(); at += 1024) stream->Fill(samples.data() + at, std::min<size_t>(1024, samples.size() - at));
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double sum = 0;
        float peak = 0;
        for (float v : samples) sum += static_cast<double>(v) * v, peak = std::max(peak, std::abs(v));
        const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
        std::printf("%-14s repeats after %6.1f s  first %.0f s: rms %.4f (%.1f dBFS) peak %.4f  making it: %.2f ms a second\n",
                    std::string(name).c_str(), kw::GameSong(name).seconds(), seconds, rms, 20 * std::log10(rms), peak,
                    1000 * spent / seconds);
        if (!file.empty() && !WriteWav(file + "-" + std::string(name) + ".wav", samples)) {
            std::fprintf(stderr, "cannot write %s-%s.wav\n", file.c_str(), std::string(name).c_str());
            return 1;
        }
    }
    return 0;
}
