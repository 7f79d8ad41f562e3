// kw_make_trace EXERCISE ACTIVITY PACE REPETITIONS SEED [noisy] [tilted] [range=R]:
// a synthesised motion recording as CSV on standard output, from the body
// model the detector's tests use (ACTIVITY: reps, half, still, walk, shake;
// PACE: slow, normal, fast; R: the share of a full repetition's range, 1 by
// default), for a test of the program or a script to feed.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "MotionTraceModel.h"
#include "motion/MotionCsv.h"

int main(int argc, char** argv) {
    using namespace kw;
    using namespace kw::testing;
    const std::map<std::string, Activity> activities = {{"reps", Activity::Repetitions},
                                                        {"half", Activity::HalfRepetitions},
                                                        {"still", Activity::LyingStill},
                                                        {"walk", Activity::Walking},
                                                        {"shake", Activity::Shaking}};
    const std::map<std::string, Pace> paces = {{"slow", Pace::Slow}, {"normal", Pace::Normal}, {"fast", Pace::Fast}};
    if (argc < 6 || !ExerciseNamed(argv[1]) || !activities.count(argv[2]) || !paces.count(argv[3])) {
        std::fputs("usage: kw_make_trace EXERCISE reps|half|still|walk|shake slow|normal|fast REPETITIONS SEED [noisy] [tilted] [range=R]\n",
                   stderr);
        return 2;
    }
    TraceRecipe recipe{*ExerciseNamed(argv[1]), activities.at(argv[2]), paces.at(argv[3]), std::atoi(argv[4])};
    recipe.seed = static_cast<std::uint32_t>(std::strtoul(argv[5], nullptr, 10));
    for (int i = 6; i < argc; ++i) {
        recipe.noisy |= std::string(argv[i]) == "noisy";
        recipe.tilted |= std::string(argv[i]) == "tilted";
        if (std::string(argv[i]).starts_with("range=")) recipe.range = std::atof(argv[i] + 6);
    }
    WriteMotionCsvHeader(std::cout);
    for (const MotionSample& sample : MakeTrace(recipe).samples) WriteMotionCsvLine(std::cout, sample);
    return 0;
}
