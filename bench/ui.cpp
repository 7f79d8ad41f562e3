// Cost of one pointer press on a busy screen: the hit test walks every canvas's
// widgets and lays each out; and of finding the controls the player can reach,
// which the keyboard and pad focus does every frame. Figures for a menu-sized
// screen and a crowded one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"

namespace {

// `panels` panels on each of three canvases, each panel holding four buttons.
void BuildScreen(kw::Scene& scene, int panels) {
    for (int c = 0; c < 3; ++c) {
        kw::GameObject& canvas = scene.CreateObject("canvas" + std::to_string(c));
        canvas.AddComponent<kw::Canvas>().sortingOrder = c;
        for (int p = 0; p < panels; ++p) {
            kw::GameObject& panel = scene.CreateObject("panel", canvas);
            auto& rect = panel.AddComponent<kw::RectTransform>();
            rect.sizeDelta = {300, 200};
            rect.setAnchoredPosition({static_cast<float>(p % 4) * 160 - 240, static_cast<float>(p / 4 % 3) * 120 - 120});
            panel.AddComponent<kw::Image>();
            for (int b = 0; b < 4; ++b) {
                kw::GameObject& button = scene.CreateObject("button" + std::to_string(b), panel);
                button.AddComponent<kw::RectTransform>().sizeDelta = {60, 40};
                button.AddComponent<kw::Image>();
                button.AddComponent<kw::Button>();
            }
        }
    }
}

void BM_PressAndRelease(benchmark::State& state) {
    kw::Engine engine({.dataDir = std::filesystem::temp_directory_path() / "kw-bench-ui"});
    const int panels = static_cast<int>(state.range(0));
    engine.RegisterScene("ui", [panels](kw::Scene& s) { BuildScreen(s, panels); });
    engine.LoadSceneNow("ui");
    kw::UiSystem& ui = engine.system<kw::UiSystem>();
    const glm::vec2 point{5, 5};  // a corner no widget covers: every widget is tried
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.Route({kw::PointerEvent::Kind::Down, 0, point}));
        ui.Route({kw::PointerEvent::Kind::Up, 0, point});
    }
    state.counters["widgets"] = 3.0 * panels * 5;
}
BENCHMARK(BM_PressAndRelease)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ReachableControls(benchmark::State& state) {
    kw::Engine engine({.dataDir = std::filesystem::temp_directory_path() / "kw-bench-ui"});
    const int panels = static_cast<int>(state.range(0));
    engine.RegisterScene("ui", [panels](kw::Scene& s) { BuildScreen(s, panels); });
    engine.LoadSceneNow("ui");
    const kw::UiSystem& ui = engine.system<kw::UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.Reachable());
    state.counters["widgets"] = 3.0 * panels * 5;
}
BENCHMARK(BM_ReachableControls)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
