/*
 * Resets the shared play state to three different extents, each leaving out or changing other
 * fields.
 */
#include "state/GameConstants.h"

namespace kw {

// Sets levelNo to 0, which LevelConstants::Row reads as level 1; isGameStarted and isSound are
// kept.
void GameConstants::ResetAllStatic() {
    levelComplete = false;
    timeup = false;
    isGameOver = false;
    isGamePause = false;
    levelNo = 0;
    carNo = 1;
}

// Keeps levelNo and carNo.
void GameConstants::ResetAllStatic2() {
    levelComplete = false;
    timeup = false;
    isGameOver = false;
    isGamePause = false;
    isGameStarted = false;
}

void GameConstants::ResetToProcessStart() {
    isGameOver = false;
    isGamePause = false;
    isGameStarted = false;
    isSound = true;
    levelNo = 1;
    carNo = 1;
    levelComplete = false;
    timeup = false;
    goingToLevelSelection = false;
}

}  // namespace kw
