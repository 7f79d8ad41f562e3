#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace kw {

// How long an mp3 plays, as whole samples per channel at its sample rate, so
// that comparisons such as "longer than 30 seconds" are exact.
struct Mp3Duration {
    std::int64_t samples = 0;
    long rate = 0;

    double seconds() const { return static_cast<double>(samples) / static_cast<double>(rate); }
    bool LongerThan(int wholeSeconds) const { return samples > static_cast<std::int64_t>(wholeSeconds) * rate; }
};

// Reads the duration without decoding the audio: from the encoder's Info tag
// (frame count, encoder delay and padding) when the file has one and its size
// and bit rate can hold what the tag claims, otherwise by walking the frame
// headers (milliseconds for a long file: keep it off a frame's thread).
// Nothing for a missing, corrupt or non-mp3 file.
std::optional<Mp3Duration> ReadMp3Duration(const std::filesystem::path& file);

}  // namespace kw
