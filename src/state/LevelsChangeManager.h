#pragma once

namespace kw {

// Carries "continue with the next level" across a reload of the gameplay scene.
// One object per process, never destroyed, named by `Instance`; `instance` is
// a second name for the same object, which the game's code does not use.
class LevelsChangeManager {
public:
    static LevelsChangeManager& Instance;
    static LevelsChangeManager& instance;

    // A hand-over is pending: the next gameplay start continues with the next level.
    bool isLevel = false;
    // Position (from 0) of the level object just completed; -1 before the first hand-over.
    int index = -1;
};

}  // namespace kw
