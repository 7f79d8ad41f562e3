/*
 * Checks the calorie estimate against figures worked out by hand, and the choice of body weight
 * that goes into such an estimate.
 */
#include <gtest/gtest.h>

#include "journal/Estimate.h"

namespace kw {
namespace {

// One row of the table. A squat has MET 5.0, so 70 kg for one minute gives 5.0 × 3.5 × 70 / 200 =
// 6.125, stored here as 6.
struct EstimateCase {
    Exercise exercise;
    double kg;
    double minutes;
    int kcal;  // worked out by hand: MET × 3.5 × kg / 200 × minutes, rounded
};

class EstimateTable : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateTable, MatchesTheHandWorkedFigure) {
    const EstimateCase& c = GetParam();
    // The function takes seconds while the table holds minutes: 0.5 becomes 30.
    EXPECT_EQ(KcalIfMovedAlong(c.exercise, c.kg, c.minutes * 60), c.kcal);
}

INSTANTIATE_TEST_SUITE_P(
    Compendium, EstimateTable,
    ::testing::Values(EstimateCase{Exercise::Squat, 70, 1, 6},           // 6.125
                      EstimateCase{Exercise::Squat, 100, 2, 18},         // 17.5: halves round up
                      EstimateCase{Exercise::SitUp, 80, 2, 11},          // 10.64
                      EstimateCase{Exercise::PushUp, 60, 0.5, 2},        // 1.995
                      EstimateCase{Exercise::BicepCurl, 70, 1, 4},       // 4.2875
                      EstimateCase{Exercise::PunchingBag, 90, 1, 9},     // 8.6625
                      EstimateCase{Exercise::Jogging, 70, 0.5, 4},       // 4.2875
                      EstimateCase{Exercise::Swimming, 55, 3, 17},       // 17.325
                      EstimateCase{Exercise::Swimming, 55, 0, 0}));

// A null pointer stands for no recorded weight. Null, 0 and 7000 kg all give 70 with the assumed
// flag set, so callers can tell a guess from a typed weight.
TEST(EstimateWeight, UsesAPlausibleRecordedWeightAndElseAssumes70) {
    const double typed = 82.5, zero = 0, huge = 7000;
    EXPECT_FALSE(WeightForEstimate(&typed).assumed);
    EXPECT_EQ(WeightForEstimate(&typed).kg, 82.5);
    for (const double* slip : {static_cast<const double*>(nullptr), &zero, &huge}) {
        EXPECT_TRUE(WeightForEstimate(slip).assumed);
        EXPECT_EQ(WeightForEstimate(slip).kg, 70);
    }
}

}  // namespace
}  // namespace kw
