#pragma once

namespace kw {

// Puts every process-wide value of the game back to how a new process has it:
// the game state (GameConstants, LevelsChangeManager), the live bridge and its
// settings, the string table, the media settings and the store address. Here,
// because the scenes are the one layer that knows every game folder.
//
// Call it between runs, while no scene of the game is running: such a scene
// would lose the bridge's instance and the string table it still uses.
void ResetRunState();

}  // namespace kw
