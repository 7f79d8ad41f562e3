/*
 * Resets the run's state, then clears goingToLevelSelection last, so the reset cannot override it.
 */
#include "gameplay/LeavingTheLevel.h"

#include "state/GameConstants.h"

namespace kw {

void EndRunForMainMenu() {
    GameConstants::ResetAllStatic();
    GameConstants::goingToLevelSelection = false;
}

}  // namespace kw
