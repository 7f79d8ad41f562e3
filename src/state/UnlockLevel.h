#pragma once

namespace kw {

class Preferences;

// Opens every level up to `level`: "unlocklevel" becomes `level` when it is
// lower and stays as it is otherwise, so no reward or way on ever takes back a
// level the player had already opened.
void RaiseUnlockLevel(Preferences& prefs, int level);

}  // namespace kw
