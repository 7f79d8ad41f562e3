#pragma once
#include "journal/Exercise.h"

namespace kw {

// The player taps; the character does the exercise. So the game never claims
// calories the player burned: it shows what the set would have burned had the
// player moved along, kcal = MET × 3.5 × kg / 200 per active minute, with MET
// values from the 2011 Compendium of Physical Activities.
double MetOf(Exercise exercise);

// Used when no plausible weight is on record; the screens mark it as assumed.
inline constexpr double kAssumedWeightKg = 70;
// A weight outside this range (a slip on the intake form: "0", "7000") is not
// used for the estimate; the assumed weight stands in.
inline constexpr double kLightestWeightKg = 20;
inline constexpr double kHeaviestWeightKg = 350;

// The weight an estimate uses, and whether it was assumed.
struct EstimateWeight {
    double kg = kAssumedWeightKg;
    bool assumed = true;
};
// `recorded` from the profile when it is plausible, else the assumed weight.
EstimateWeight WeightForEstimate(const double* recorded);

// The estimate of one set, rounded to whole kcal (halves away from zero).
int KcalIfMovedAlong(Exercise exercise, double weightKg, double activeSeconds);

}  // namespace kw
