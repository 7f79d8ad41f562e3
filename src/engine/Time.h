#pragma once

namespace kw {

// Frame time as game code sees it. The engine advances it from an injected clock:
// the desktop feeds real frame times, tests a fixed 1/60 s.
struct Time {
    float deltaTime = 0;          // scaled; the fixed step length inside FixedUpdate
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double time = 0;              // scaled seconds since the engine started
    double unscaledTime = 0;
    long frameCount = 0;
    bool inFixedStep = false;
    int maxFixedStepsPerFrame = 8;  // catch-up cap after a long frame
};

}  // namespace kw
