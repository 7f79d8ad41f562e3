/*
 * Holds the run's flags and numbers in one record and binds the public names to its fields as
 * references. A reset assigns to the record in place, so the names stay valid and show the new
 * values at once.
 */
#include "state/GameConstants.h"

#include "engine/RunValue.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

// How the last level ended; both resets clear it whole.
struct LevelOutcome {
    bool isGameOver = false;
    bool isGamePause = false;
    bool levelComplete = false;
    bool timeup = false;
};

// Every field once, with its value at process start.
struct GameRun {
    LevelOutcome outcome;
    bool isGameStarted = false;
    bool isSound = true;
    int levelNo = 1;
    int carNo = 1;
    bool goingToLevelSelection = false;
};

RunValue<GameRun> run;

}  // namespace

bool& GameConstants::isGameOver = run.value.outcome.isGameOver;
bool& GameConstants::isGamePause = run.value.outcome.isGamePause;
bool& GameConstants::isGameStarted = run.value.isGameStarted;
bool& GameConstants::isSound = run.value.isSound;
int& GameConstants::levelNo = run.value.levelNo;
int& GameConstants::carNo = run.value.carNo;
bool& GameConstants::levelComplete = run.value.outcome.levelComplete;
bool& GameConstants::timeup = run.value.outcome.timeup;
bool& GameConstants::goingToLevelSelection = run.value.goingToLevelSelection;

// Row gives a position from 0, hence the + 1: levelNo 11 gives 9 and so level 10, and 0 gives
// level 1.
int GameConstants::PlayingLevel() { return static_cast<int>(LevelConstants::Row(levelNo)) + 1; }

void GameConstants::ResetAllStatic() {
    run.value.outcome = {};
    // Differs from the process start, where levelNo is 1. Sound, isGameStarted and
    // goingToLevelSelection keep their values.
    levelNo = 0;
    carNo = GameRun{}.carNo;
}

void GameConstants::ResetAllStatic2() {
    // levelNo and carNo are kept for the level loaded next.
    run.value.outcome = {};
    isGameStarted = false;
}

void GameConstants::ResetToProcessStart() { run.value = {}; }

}  // namespace kw
