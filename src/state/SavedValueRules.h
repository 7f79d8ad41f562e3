#pragma once
#include <optional>
#include <string>

#include "engine/Preferences.h"

namespace kw {

// What each saved preference the game writes must hold: a text, or a number
// in the range the game writes it in. A file holding something else was
// damaged or edited; the store keeps the nearest sound value.
std::optional<PreferenceRule> SavedValueRule(const std::string& key);

}  // namespace kw
