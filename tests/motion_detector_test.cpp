#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "MotionTraceModel.h"
#include "motion/CalibratedDetector.h"
#include "motion/RepetitionCalibration.h"
#include "motion/RepetitionDetector.h"

namespace kw::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// A device in the hand turned about one axis by angle(t) radians, as its
// sensors read it: gravity turning the other way, the rate of the turn.
std::vector<MotionSample> Turned(const std::function<double(double)>& angle, double seconds) {
    std::vector<MotionSample> out;
    constexpr double h = 1e-3;
    for (double t = 0; t <= seconds; t += 0.01) {
        const double a = angle(t);
        out.push_back({t, {-9.81 * std::sin(a), 0, 9.81 * std::cos(a)}, {0, (angle(t + h) - angle(t - h)) / (2 * h), 0}});
    }
    return out;
}

// Curls of 135 degrees, one every `period` seconds from t = 1, `count` of them.
std::function<double(double)> Curls(double period, int count, double from = 1) {
    return [=](double t) {
        const double u = (t - from) / period;
        return u < 0 || u >= count ? 0.0 : 2.36 * (1 - std::cos(2 * kPi * u)) / 2;
    };
}

std::vector<double> Counted(const std::vector<MotionSample>& samples, RepetitionDetector detector) {
    for (const MotionSample& s : samples) detector.Feed(s);
    return detector.repetitions();
}

TEST(RepetitionDetector, EachRepetitionIsReportedWithTheTimeOfItsTopAMomentAfterIt) {
    RepetitionDetector detector(Exercise::BicepCurl);
    std::vector<double> reported;
    for (const MotionSample& s : Turned(Curls(2, 4), 11))
        if (const auto top = detector.Feed(s)) {
            EXPECT_GT(s.t, *top);
            EXPECT_LT(s.t, *top + 1.0) << "reported late";
            reported.push_back(*top);
        }
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_EQ(reported, detector.repetitions());
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(reported[i], 2 + 2 * i, 0.05) << i;
}

struct Movement {
    const char* name;
    std::function<double(double)> angle;
    double seconds;
    int counted;
};

TEST(RepetitionDetector, OnlyMovementsOfARepetitionsPaceAndRangeCount) {
    const Movement movements[] = {
        // Faster than anyone curls: a flick of the wrist, again and again.
        {"flicks every 0.6 s", Curls(0.6, 10), 8, 0},
        // Up, held for ten seconds, down: then four curls from the new rest.
        {"a pose held, then curls",
         [](double t) {
             if (t < 1) return 0.0;
             if (t < 13) return 2.36 * std::min(1.0, t - 1) * std::min(1.0, 13 - t);
             return Curls(2, 4, 15)(t);
         },
         25, 4},
        // A knock turns the device right over and back in a fifth of a second.
        {"knocks every 1.5 s", [](double t) { return Curls(0.2, 1, 1 + 1.5 * std::floor((t - 1) / 1.5))(t); }, 10, 0},
        {"curls through half the range",
         [](double t) { return 0.45 * Curls(2, 6)(t); }, 14, 0},
    };
    for (const Movement& m : movements)
        EXPECT_EQ(Counted(Turned(m.angle, m.seconds), RepetitionDetector(Exercise::BicepCurl)).size(), static_cast<size_t>(m.counted))
            << m.name;
}

TEST(RepetitionDetector, AMovementUnderWayWhenTheSamplesStopIsNotCounted) {
    // Stopped at the top of the third curl.
    EXPECT_EQ(Counted(Turned(Curls(2, 3), 6), RepetitionDetector(Exercise::BicepCurl)).size(), 2u);
}

int Count(const std::vector<MotionSample>& samples, Exercise exercise, const Thresholds& levels) {
    return static_cast<int>(Counted(samples, RepetitionDetector(exercise, levels)).size());
}

TEST(RepetitionCalibration, TwoSlowRepetitionsOfASmallerRangeSetLevelsThatCountItButNotItsHalves) {
    // A player whose curl turns the forearm 85 degrees, short of the usual high level.
    TraceRecipe recipe{Exercise::BicepCurl, Activity::Repetitions, Pace::Slow, 2, 0.63, true, true, 7};
    RepetitionCalibration calibration(Exercise::BicepCurl);
    for (const MotionSample& s : MakeTrace(recipe).samples) calibration.Feed(s);
    ASSERT_TRUE(calibration.done());
    const Thresholds levels = calibration.result();
    EXPECT_LT(levels.high, ProfileOf(Exercise::BicepCurl).thresholds.high);

    recipe.pace = Pace::Normal, recipe.repetitions = 8, recipe.seed = 8;
    const Trace set = MakeTrace(recipe);
    EXPECT_LE(Count(set.samples, Exercise::BicepCurl, ProfileOf(Exercise::BicepCurl).thresholds), 1) << "without it";
    EXPECT_NEAR(Count(set.samples, Exercise::BicepCurl, levels), 8, 1);
    recipe.activity = Activity::HalfRepetitions;
    EXPECT_EQ(Count(MakeTrace(recipe).samples, Exercise::BicepCurl, levels), 0);
}

TEST(RepetitionCalibration, StillnessNeverCompletesItAndARestartForgetsWhatItSaw) {
    RepetitionCalibration calibration(Exercise::Squat);
    for (const MotionSample& s : MakeTrace({Exercise::Squat, Activity::LyingStill}).samples) calibration.Feed(s);
    EXPECT_EQ(calibration.seen(), 0);
    EXPECT_EQ(calibration.result().high, ProfileOf(Exercise::Squat).thresholds.high);

    for (const MotionSample& s : MakeTrace({Exercise::Squat, Activity::Repetitions, Pace::Slow, 1}).samples)
        calibration.Feed(s);
    EXPECT_EQ(calibration.seen(), 1);
    calibration.Restart();
    EXPECT_EQ(calibration.seen(), 0);
    EXPECT_FALSE(calibration.done());
}

TEST(RepetitionCalibration, AHugeRangeRaisesTheLevelsOnlySoFar) {
    // Squats three times as deep as a squat goes: the device dropped and caught, say.
    RepetitionCalibration calibration(Exercise::Squat);
    for (const MotionSample& s : MakeTrace({Exercise::Squat, Activity::Repetitions, Pace::Slow, 2, 3}).samples)
        calibration.Feed(s);
    ASSERT_TRUE(calibration.done());
    EXPECT_DOUBLE_EQ(calibration.result().high, 1.6 * ProfileOf(Exercise::Squat).thresholds.high);
}

// Feeds `trace` to `detector` just after the samples it had before (ending at
// `clock`, moved on to the trace's end): the tops it reports, on the trace's own clock.
std::vector<double> FeedAfter(CalibratedDetector& detector, const Trace& trace, double& clock) {
    std::vector<double> tops;
    const double shift = clock + 0.01 - trace.samples.front().t;
    for (MotionSample s : trace.samples) {
        s.t += shift;
        for (double top : detector.Feed(s)) tops.push_back(top - shift);
    }
    clock = trace.samples.back().t + shift;
    return tops;
}

TEST(CalibratedDetector, TheCalibrationsTwoRepetitionsCountAtItsLevelsAndARedoSetsNewOnes) {
    // A player whose curl turns the forearm 85 degrees, short of the usual high level.
    TraceRecipe small{Exercise::BicepCurl, Activity::Repetitions, Pace::Slow, 2, 0.63, true, true, 7};
    CalibratedDetector detector(Exercise::BicepCurl, true);
    double clock = 0;
    const Trace calibration = MakeTrace(small);
    const std::vector<double> first = FeedAfter(detector, calibration, clock);
    EXPECT_FALSE(detector.calibrating());
    // Both reported once the second is seen, each at its own top.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_LT(first[0], first[1]);

    small.pace = Pace::Normal, small.repetitions = 8, small.seed = 8;
    const Trace set = MakeTrace(small);
    EXPECT_NEAR(static_cast<double>(FeedAfter(detector, set, clock).size()), 8, 1);

    // Calibrated again from two full curls: the small ones are half of the new range now.
    detector.Recalibrate();
    EXPECT_TRUE(detector.calibrating());
    EXPECT_EQ(detector.calibrationSeen(), 0);
    const Trace full = MakeTrace({Exercise::BicepCurl, Activity::Repetitions, Pace::Slow, 2, 1, true, true, 9});
    EXPECT_EQ(FeedAfter(detector, full, clock).size(), 2u);
    EXPECT_LE(FeedAfter(detector, set, clock).size(), 1u);
}

TEST(CalibratedDetector, UncalibratedItCountsAtTheUsualLevelsFromTheFirstSampleAndStillnessNeverEndsACalibration) {
    const Trace curls = MakeTrace({Exercise::BicepCurl, Activity::Repetitions, Pace::Normal, 8, 1, true, false, 4});
    CalibratedDetector usual(Exercise::BicepCurl, false);
    double clock = 0;
    EXPECT_FALSE(usual.calibrating());
    EXPECT_EQ(FeedAfter(usual, curls, clock), Counted(curls.samples, RepetitionDetector(Exercise::BicepCurl)));

    CalibratedDetector waiting(Exercise::BicepCurl, true);
    clock = 0;
    const Trace still = MakeTrace({Exercise::BicepCurl, Activity::LyingStill, Pace::Normal, 0, 1, true, false, 5});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(FeedAfter(waiting, still, clock).empty());
    EXPECT_TRUE(waiting.calibrating());
}

TEST(RepetitionProfile, APushUpWithTheDeviceInTheHandIsSaidToBePoorlySensedAndIsIndeedMissed) {
    for (Exercise e : kEveryExercise)
        EXPECT_EQ(ProfileOf(e).poorlySensedInHand, e == Exercise::PushUp) << ExerciseName(e);
    const Trace trace = MakeTrace({Exercise::PushUp, Activity::HeldInHand, Pace::Normal, 8, 1, true, false, 3});
    EXPECT_LE(Count(trace.samples, Exercise::PushUp, ProfileOf(Exercise::PushUp).thresholds), trace.truth / 2);
}

}  // namespace
}  // namespace kw::testing
