#pragma once

namespace kw {

// Process-wide flags and numbers of a run of play; never saved. Each name below
// is a field of one record, whose defaults are the values a new process has.
struct GameConstants {
    static bool& isGameOver;
    static bool& isGamePause;
    static bool& isGameStarted;
    static bool& isSound;
    // The number the run is at: the level chosen, one past it once it is won,
    // 0 after a return to the main menu. Only the screens that choose a level
    // read it as it stands; the level being played is PlayingLevel().
    static int& levelNo;
    static int& carNo;
    static bool& levelComplete;
    static bool& timeup;
    static bool& goingToLevelSelection;

    // The level being played, 1 to 10: levelNo kept within the levels, so a
    // won level's successor past the last, or a 0 from the main menu, reads
    // the nearest level.
    static int PlayingLevel();

    // Ends a run of play on the way back to the main menu.
    static void ResetAllStatic();
    // Clears a finished or abandoned level before another is loaded.
    static void ResetAllStatic2();
    // Every field back to its value when the process starts.
    static void ResetToProcessStart();
};

}  // namespace kw
