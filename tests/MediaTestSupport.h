#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "CoreTestSupport.h"
#include "RunQuietly.h"
#include "engine/Picture.h"

namespace kw::testing {

// A fresh folder for each test, removed afterwards.
class MediaFolderTest : public ::testing::Test {
protected:
    const TempFolder made = FreshTestFolder();
    const std::filesystem::path folder = made.path();
};

// A text's bytes, as a file or a codec takes them.
inline std::vector<std::uint8_t> AsBytes(std::string_view text) { return {text.begin(), text.end()}; }

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name directly in `folder`, hidden ones included.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// RGB picture whose colour at (x, y) comes from `colour(x, y)` (y = 0 is the bottom row).
template <typename Colour>
Picture MakePicture(int width, int height, Colour colour) {
    Picture picture{.width = width, .height = height, .channels = 3, .pixels = {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = colour(x, y);
            picture.pixels.insert(picture.pixels.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
        }
    return picture;
}

// Tones encoded to mp3 by lame, for the duration and music tests.
inline constexpr int kRate = 8000;

// Mono 16-bit little-endian samples, as `lame -r` reads them.
inline std::string Pcm(const std::vector<std::int16_t>& samples) {
    std::string bytes;
    for (const std::int16_t s : samples) {
        bytes.push_back(static_cast<char>(s & 0xFF));
        bytes.push_back(static_cast<char>((s >> 8) & 0xFF));
    }
    return bytes;
}

inline std::vector<std::int16_t> Tone(int seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.3 * double(i)));
    return samples;
}

// Runs lame with fixed arguments, its chatter sent to /dev/null; true when it succeeded.
inline bool RunLame(std::vector<std::string> args) {
    args.insert(args.begin(), {"lame", "--quiet", "-r", "-s", "8", "-m", "m", "--bitwidth", "16", "--signed",
                               "--little-endian"});
    return RunQuietly(std::move(args));
}

// A tagged mp3 tone of exactly `seconds` at `mp3` (made through a raw file beside it).
inline bool MakeToneMp3(const std::filesystem::path& mp3, int seconds) {
    const std::filesystem::path raw = mp3.string() + ".pcm";
    WriteFile(raw, Pcm(Tone(seconds)));
    // 32 kbit/s: at lower rates a frame is too small for lame's Info tag.
    const bool made = RunLame({"-b", "32", raw.string(), mp3.string()});
    std::filesystem::remove(raw);
    return made;
}

}  // namespace kw::testing
