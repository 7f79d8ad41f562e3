#pragma once

namespace kw {

// Process-wide flags and numbers of a run of play; never saved.
struct GameConstants {
    static inline bool isGameOver = false;
    static inline bool isGamePause = false;
    static inline bool isGameStarted = false;
    static inline bool isSound = true;
    static inline int levelNo = 1;
    static inline int carNo = 1;
    static inline bool levelComplete = false;
    static inline bool timeup = false;
    static inline bool goingToLevelSelection = false;

    // Ends a run of play on the way back to the main menu.
    static void ResetAllStatic();
    // Clears a finished or abandoned level before another is loaded.
    static void ResetAllStatic2();
    // Every field back to its value when the process starts.
    static void ResetToProcessStart();
};

}  // namespace kw
