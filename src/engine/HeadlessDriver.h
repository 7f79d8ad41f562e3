#pragma once
#include "engine/Engine.h"

namespace kw {

// Steps an engine on the fixed 1/60 s clock, for tests and scripted play: a
// minute of play runs in milliseconds and the same inputs give the same result.
class HeadlessDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessDriver(Engine& engine) : engine_(engine) {}

    void Frames(long count) {
        for (long i = 0; i < count; ++i) engine_.Frame(kFrameSeconds);
    }
    // Whole frames covering `seconds` of unscaled time.
    void Seconds(double seconds) { Frames(FramesFor(seconds)); }
    static long FramesFor(double seconds) { return static_cast<long>(seconds * 60.0 + 0.5); }

    Engine& engine() { return engine_; }

private:
    Engine& engine_;
};

}  // namespace kw
