// The main thread's share of a full-HD PNG selfie: the frame that takes the
// capture, less the camera's render. That share (read-back copy and hand-off
// to the worker) must stay under 5 ms; the encoding and the write happen on
// the worker and are not in it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "media/ScreenRecorder.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/RenderDevice.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The headless device, timed: what the render itself costs in a frame.
class TimedRenderDevice : public RenderDevice {
public:
    bool RenderCamera(const Camera& camera, int width, int height, Picture& out) override {
        const auto start = Clock::now();
        const bool rendered = inner_.RenderCamera(camera, width, height, out);
        renderMs += Milliseconds(Clock::now() - start);
        return rendered;
    }
    double renderMs = 0;

private:
    HeadlessRenderDevice inner_;
};

void BM_PngCaptureMainThread(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / ("kw-bench-capture-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    TimedRenderDevice device;
    {
        Engine engine(EngineConfig{.dataDir = dataDir});
        engine.setRenderDevice(&device);
        engine.RegisterScene("Capture", [](Scene& scene) {
            GameObject& object = scene.CreateObject("selfieCamera");
            object.AddComponent<Camera>();
            object.AddComponent<ScreenRecorder>().format = ScreenRecorder::Format::PNG;
        });
        engine.LoadSceneNow("Capture");
        HeadlessDriver driver(engine);
        driver.Frames(2);
        auto* recorder = engine.Find("selfieCamera")->GetComponent<ScreenRecorder>();

        double frameMs = 0, renderMs = 0, worstBeyondMs = 0;
        for (auto _ : state) {
            device.renderMs = 0;
            recorder->CaptureScreenshot();
            const auto start = Clock::now();
            driver.Frames(1);
            const double frame = Milliseconds(Clock::now() - start);
            frameMs += frame;
            renderMs += device.renderMs;
            worstBeyondMs = std::max(worstBeyondMs, frame - device.renderMs);
            state.PauseTiming();
            while (!recorder->WritesFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            driver.Frames(1);
            state.ResumeTiming();
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["frame_ms"] = frameMs / n;
        state.counters["render_ms"] = renderMs / n;
        state.counters["beyond_render_ms"] = (frameMs - renderMs) / n;
        state.counters["worst_beyond_render_ms"] = worstBeyondMs;
        engine.setRenderDevice(nullptr);
    }
    fs::remove_all(dataDir);
}
BENCHMARK(BM_PngCaptureMainThread)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
