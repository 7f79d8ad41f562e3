#include "state/GameConstants.h"

namespace kw {

void GameConstants::ResetAllStatic() {
    levelComplete = false;
    timeup = false;
    isGameOver = false;
    isGamePause = false;
    levelNo = 0;
    carNo = 1;
}

void GameConstants::ResetAllStatic2() {
    levelComplete = false;
    timeup = false;
    isGameOver = false;
    isGamePause = false;
    isGameStarted = false;
}

}  // namespace kw
