#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kw {

// A sound: either decoded mono samples held in memory, or a file that the device
// streams as it plays (a streamed clip holds no decoded audio, only its duration).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;          // mono, -1..1; empty for a streamed clip
    std::filesystem::path streamPath;    // set for a streamed clip only
    double streamedSeconds = 0;          // a streamed clip's duration

    bool streamed() const { return !streamPath.empty(); }
    // Seconds the clip lasts when played once.
    double length() const {
        if (streamed()) return streamedSeconds;
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }

    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, std::vector<float> samples) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        clip->sampleRate = sampleRate;
        clip->samples = std::move(samples);
        return clip;
    }
    static std::shared_ptr<const AudioClip> Streamed(std::string name, std::filesystem::path path, double seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(name);
        clip->streamPath = std::move(path);
        clip->streamedSeconds = seconds;
        return clip;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace kw
