/*
 * Finds the rule for a saved preference by its key, in one table that is built at the first lookup
 * and not changed afterwards. The keys of the shop's characters are generated in a loop and the
 * others are listed one by one. A key outside the table gets an empty result, so a new preference
 * needs an entry here to have a rule.
 */
#include "state/SavedValueRules.h"

#include <map>

#include "state/PrefKeys.h"

namespace kw {

namespace {

constexpr PreferenceRule kText{.text = true};
constexpr PreferenceRule kAnyNumber{};
constexpr PreferenceRule kFlag{.min = 0, .max = 1};
constexpr PreferenceRule kPercent{.min = 0, .max = 100};
// Only the lower bound is set; the upper one stays at PreferenceRule's default.
constexpr PreferenceRule kCounting{.min = 0};

// Being a static inside the function, the table is complete even for a caller that runs during
// static initialisation.
const std::map<std::string, PreferenceRule>& Rules() {
    static const std::map<std::string, PreferenceRule> rules = [] {
        std::map<std::string, PreferenceRule> r = {
            {PrefKeys::cash, kCounting},
            {PrefKeys::unlocklevel, {.min = 1}},
            {PrefKeys::lang, kText},
            {PrefKeys::PlayerInfo, kFlag},
            {PrefKeys::PlayerName, kText},
            {PrefKeys::rateus, kCounting},
            {PrefKeys::initialvalue, kFlag},
            {PrefKeys::xplevel, kAnyNumber},
            {PrefKeys::steeringmode, kText},
            {PrefKeys::chosenCar, {.min = 1}},
            {PrefKeys::musicvolume, kPercent},
            {PrefKeys::effectsvolume, kPercent},
            {PrefKeys::textsize, {.min = 100, .max = 150}},
            {PrefKeys::joystickside, kText},
            {PrefKeys::reducedmotion, kFlag},
            {PrefKeys::movealong, kFlag},
        };
        // The shop owns a character only at exactly 1: any other number reads as not
        // owned, so none is out of range (clamped, a 2 would have become owned).
        for (int position = 0; position <= 4; ++position) r[PrefKeys::car(position)] = kAnyNumber;
        return r;
    }();
    return rules;
}

}  // namespace

std::optional<PreferenceRule> SavedValueRule(const std::string& key) {
    const auto found = Rules().find(key);
    if (found == Rules().end()) return std::nullopt;
    return found->second;
}

}  // namespace kw
