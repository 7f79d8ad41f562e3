/*
 * Keeps the chosen character's number in the preferences; reading checks it against the list and
 * its ownership, saving stores it unchecked.
 */
#include "menus/ChosenCar.h"

#include "menus/Characters.h"
#include "engine/Preferences.h"
#include "state/PrefKeys.h"

namespace kw {

int ChosenCar(const Preferences& prefs) {
    const int carNo = prefs.GetInt(PrefKeys::chosenCar, 1);
    const bool listed = carNo >= 1 && carNo <= static_cast<int>(Characters().size());
    // Ownership keys count from 0: choice 3 needs car(2) to be 1.
    return listed && prefs.GetInt(PrefKeys::car(carNo - 1)) == 1 ? carNo : 1;
}

void RememberChosenCar(Preferences& prefs, int carNo) { prefs.SetInt(PrefKeys::chosenCar, carNo); }

}  // namespace kw
