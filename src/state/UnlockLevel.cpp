/*
 * Compares before it writes, so repeating a level already reached leaves the store untouched.
 */
#include "state/UnlockLevel.h"

#include "engine/Preferences.h"
#include "state/PrefKeys.h"

namespace kw {

void RaiseUnlockLevel(Preferences& prefs, int level) {
    if (prefs.GetInt(PrefKeys::unlocklevel) < level) prefs.SetInt(PrefKeys::unlocklevel, level);
}

}  // namespace kw
