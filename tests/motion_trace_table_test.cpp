/*
 * Measures the repetition detector at its default levels against synthesised recordings whose true
 * count is known. A table of recipes covers the exercises at different paces and ways of moving;
 * each recipe becomes a trace, is fed sample by sample to a fresh detector, and the count is held
 * against the trace's truth. The results are also printed as a table, so a passing run shows how
 * close each row came.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MotionTraceModel.h"
#include "motion/RepetitionDetector.h"

namespace kw::testing {
namespace {

// A new detector for each trace, so nothing it learned from one recording carries over into the
// next.
int Count(const std::vector<MotionSample>& samples, Exercise exercise) {
    RepetitionDetector detector(exercise);
    for (const MotionSample& s : samples) detector.Feed(s);
    return static_cast<int>(detector.repetitions().size());
}

struct Row {
    std::string name;
    TraceRecipe recipe;
};

const char* PaceName(Pace pace) { return pace == Pace::Slow ? "slow" : pace == Pace::Normal ? "normal" : "fast"; }

// Per exercise: clean repetitions at three paces, the same with noise and a
// turned grip, half repetitions where a half is a movement of its own, and the
// three ways of moving that are no repetition at all.
std::vector<Row> TraceTable() {
    std::vector<Row> rows;
    // Each row takes the next seed, so the traces differ from each other but repeat from run to
    // run. A row put in the middle shifts the seeds of the rows after it, and with them their
    // traces.
    std::uint32_t seed = 1;
    for (Exercise e : kEveryExercise) {
        const std::string name(ExerciseName(e));
        const int reps = e == Exercise::Jogging ? 24 : 8;
        for (Pace pace : {Pace::Slow, Pace::Normal, Pace::Fast}) {
            rows.push_back({fmt::format("{}, {}", name, PaceName(pace)), {e, Activity::Repetitions, pace, reps, 1, false, false, seed++}});
            rows.push_back({fmt::format("{}, {}, noisy, tilted grip", name, PaceName(pace)), {e, Activity::Repetitions, pace, reps, 1, true, true, seed++}});
        }
        if (e != Exercise::PunchingBag && e != Exercise::Jogging)
            rows.push_back({name + ", half repetitions, noisy", {e, Activity::HalfRepetitions, Pace::Normal, reps, 1, true, false, seed++}});
        // From here the recipes ask for 0 repetitions.
        rows.push_back({name + ", device lying still", {e, Activity::LyingStill, Pace::Normal, 0, 1, true, false, seed++}});
        rows.push_back({name + ", walking about", {e, Activity::Walking, Pace::Normal, 0, 1, true, true, seed++}});
        rows.push_back({name + ", shaking", {e, Activity::Shaking, Pace::Normal, 0, 1, true, false, seed++}});
    }
    return rows;
}

TEST(MotionTraceTable, EveryExerciseCountsRealRepetitionsWithinOneAndNoneWhereThereWereNone) {
    std::string table = "trace | truth | counted\n";
    for (const Row& row : TraceTable()) {
        const Trace trace = MakeTrace(row.recipe);
        const int counted = Count(trace.samples, row.recipe.exercise);
        table += fmt::format("{} | {} | {}\n", row.name, trace.truth, counted);
        // With a truth of 8, counts from 7 to 9 pass; with a truth of 0, one false repetition
        // already fails. These are EXPECTs, so a failing row does not keep the later ones out of
        // the table.
        if (trace.truth == 0) EXPECT_EQ(counted, 0) << row.name;
        else EXPECT_LE(std::abs(counted - trace.truth), 1) << row.name << ": " << counted << " of " << trace.truth;
    }
    std::fputs(table.c_str(), stdout);
}

}  // namespace
}  // namespace kw::testing
