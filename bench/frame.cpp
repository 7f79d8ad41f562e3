// One frame of the runtime with a busy scene: N active objects with a component
// each, and N routines waiting, at 1,000, 16,000 and 64,000 objects. The goals:
// well under 0.1 ms at 1,000, and a cost per object that stays flat (within
// 1.5x) as the scene grows, so nothing walks every routine each frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"

namespace kw {
namespace {

class Spinner : public Component {
public:
    void Start() override { StartCoroutine(Wait()); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { transform().localPosition.x += engine().time().deltaTime; }
    Routine Wait() {
        for (;;) co_await WaitForSeconds{3600};
    }
    long fixedSteps = 0;
};

void BuildBusyScene(Scene& scene, long objects) {
    for (long i = 0; i < objects; ++i) scene.CreateObject("spinner" + std::to_string(i)).AddComponent<Spinner>();
}

void BM_Frame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("kw-bench-frame-" + std::to_string(::getpid()));
    const long objects = state.range(0);
    {
        Engine engine({.dataDir = dataDir});
        engine.RegisterScene("Busy", [objects](Scene& scene) { BuildBusyScene(scene, objects); });
        engine.LoadSceneNow("Busy");
        engine.Frame(HeadlessDriver::kFrameSeconds);  // every Start, every routine started
        if (engine.routines().running() != static_cast<size_t>(objects)) state.SkipWithError("routines did not start");
        for (auto _ : state) engine.Frame(HeadlessDriver::kFrameSeconds);
        state.counters["routines"] = static_cast<double>(engine.routines().running());
        state.counters["objects"] = static_cast<double>(engine.activeScene()->objects().size());
        state.counters["per_object"] = benchmark::Counter(static_cast<double>(objects),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
