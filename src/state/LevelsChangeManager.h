#pragma once

namespace kw {

// Carries "continue with the next level" across a reload of the gameplay scene.
// One object per process, never destroyed; `instance` and `Instance` both name it.
class LevelsChangeManager {
public:
    static LevelsChangeManager& instance;
    static LevelsChangeManager& Instance;

    // A hand-over is pending: the next gameplay start continues with the next level.
    bool isLevel = false;
    // Position (from 0) of the level object just completed; -1 before the first hand-over.
    int index = -1;
};

}  // namespace kw
