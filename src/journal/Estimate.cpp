/*
 * Turns an exercise, a weight and a duration into whole kcal, with an assumed weight where the
 * recorded one is implausible.
 */
#include "journal/Estimate.h"

#include <cmath>

namespace kw {

double MetOf(Exercise exercise) {
    switch (exercise) {
        case Exercise::Squat: return 5.0;
        case Exercise::SitUp: return 3.8;        // moderate effort
        case Exercise::PushUp: return 3.8;       // moderate effort
        case Exercise::BicepCurl: return 3.5;
        case Exercise::PunchingBag: return 5.5;
        case Exercise::Jogging: return 7.0;
        case Exercise::Swimming: return 6.0;     // leisurely pace
    }
    return 0;
}

EstimateWeight WeightForEstimate(const double* recorded) {
    // Both bounds count as plausible; null, or a NaN, falls through to the assumed weight.
    if (recorded && *recorded >= kLightestWeightKg && *recorded <= kHeaviestWeightKg) return {*recorded, false};
    return {};
}

int KcalIfMovedAlong(Exercise exercise, double weightKg, double activeSeconds) {
    // Squats at 70 kg: 5.0 × 3.5 × 70 / 200 = 6.125 a minute, so 120 seconds give 12.25, rounded
    // to 12.
    const double perMinute = MetOf(exercise) * 3.5 * weightKg / 200.0;
    return static_cast<int>(std::lround(perMinute * activeSeconds / 60.0));
}

}  // namespace kw
