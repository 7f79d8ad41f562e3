#pragma once
// Music libraries for the benchmarks: real mp3 files made by lame, the slow kind
// (no Info or Xing header, so only a walk over every frame tells how long they
// are) and the quick kind, beside files that only look like music.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunQuietly.h"

namespace kw::bench {

using testing::RunQuietly;

// A stereo 44.1 kHz tone of `seconds`, encoded at 128 kbit/s; `tagged` false leaves out the Info header.
inline bool MakeMp3(const std::filesystem::path& mp3, int seconds, bool tagged) {
    const std::filesystem::path raw = mp3.string() + ".pcm";
    {
        std::ofstream out(raw, std::ios::binary);
        for (long i = 0; i < 44100L * seconds; ++i) {
            const auto sample = static_cast<std::int16_t>(6000 * std::sin(0.05 * static_cast<double>(i)));
            const char bytes[4] = {static_cast<char>(sample & 0xFF), static_cast<char>(sample >> 8),
                                   static_cast<char>(sample & 0xFF), static_cast<char>(sample >> 8)};
            out.write(bytes, 4);
        }
    }
    std::vector<std::string> args{"lame", "--quiet", "-r", "-s", "44.1", "-m", "s", "--bitwidth", "16",
                                  "--signed", "--little-endian", "-b", "128"};
    if (!tagged) args.push_back("-t");
    args.insert(args.end(), {raw.string(), mp3.string()});
    const bool made = RunQuietly(args);
    std::filesystem::remove(raw);
    return made;
}

// `untagged` copies of a three-minute file without a header and `tagged` of one
// with, in a few folders, beside an empty "mp3", a text file named like one and
// a picture. Returns how many files are real tracks (all of them are over 30 s).
inline int MakeMusicLibrary(const std::filesystem::path& root, int untagged, int tagged) {
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root / "source");
    const fs::path slow = root / "source" / "untagged.bin", quick = root / "source" / "tagged.bin";
    if (!MakeMp3(slow, 180, false) || !MakeMp3(quick, 180, true)) return -1;
    for (int i = 0; i < untagged + tagged; ++i) {
        const fs::path folder = root / ("album" + std::to_string(i % 4));
        fs::create_directories(folder);
        fs::copy_file(i < untagged ? slow : quick, folder / ("track" + std::to_string(i) + ".mp3"));
    }
    std::ofstream(root / "empty.mp3");
    std::ofstream(root / "notes.mp3") << "not music";
    std::ofstream(root / "cover.jpg") << "not a picture either";
    fs::remove_all(root / "source");
    return untagged + tagged;
}

}  // namespace kw::bench
