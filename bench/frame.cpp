// One frame of the runtime with a busy scene: 1,000 active objects with a
// component each, and 1,000 routines waiting. The goal is well under 0.1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace kw {
namespace {

constexpr int kObjects = 1000;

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

void BuildBusyScene(Scene& scene) {
    for (int i = 0; i < kObjects; ++i) scene.CreateObject("spinner" + std::to_string(i)).AddComponent<Spinner>();
}

void BM_Frame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("kw-bench-frame-" + std::to_string(::getpid()));
    {
        Engine engine({.dataDir = dataDir});
        engine.RegisterScene("Busy", BuildBusyScene);
        engine.LoadSceneNow("Busy");
        engine.Frame(HeadlessDriver::kFrameSeconds);  // every Start, every routine started
        if (engine.routines().running() != kObjects) state.SkipWithError("routines did not start");
        for (auto _ : state) engine.Frame(HeadlessDriver::kFrameSeconds);
        state.counters["routines"] = static_cast<double>(engine.routines().running());
        state.counters["objects"] = static_cast<double>(engine.activeScene()->objects().size());
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
