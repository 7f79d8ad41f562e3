// Headless frames on the fixed 1/60 s clock, as --headless plays them: the main
// menu, and level 6's gym from its start (the objective, the countdown running
// out, the result). Each run makes a fresh engine and times 100,000 frames, so
// every build is timed over the same stretch of play; the figure is the main
// thread's CPU time per frame (the writers' threads left out), which a loaded
// machine moves less than the wall time. Goal: within 1.2x of commit 84eee83's.
//   build/bench/kw_bench_headless --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"

namespace kw {
namespace {

constexpr int kFrames = 100'000;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void HeadlessFrames(benchmark::State& state, const char* scene, int level) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("kw-bench-headless-" + std::to_string(::getpid()));
    double perFrameUs = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        Engine engine({.dataDir = dataDir});
        RegisterGameScenes(engine);
        GameConstants::levelNo = level;
        engine.SkipFirstSceneSteps();
        engine.LoadSceneNow(scene);
        engine.Frame(HeadlessDriver::kFrameSeconds);  // every Start called
        const double start = ThreadSeconds();
        for (int i = 0; i < kFrames; ++i) engine.Frame(HeadlessDriver::kFrameSeconds);
        const double spent = ThreadSeconds() - start;
        state.SetIterationTime(spent);
        perFrameUs = spent * 1e6 / kFrames;
    }
    state.counters["us_per_frame"] = perFrameUs;
    std::filesystem::remove_all(dataDir);
}

void BM_HeadlessMenu(benchmark::State& state) { HeadlessFrames(state, "MainMenu", 1); }
BENCHMARK(BM_HeadlessMenu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_HeadlessLevel6(benchmark::State& state) { HeadlessFrames(state, "GamePlay", 6); }
BENCHMARK(BM_HeadlessLevel6)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
