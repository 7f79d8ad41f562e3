// The per-frame cost of 500 labels bound to the string table. Each frame every
// label looks its key up and compares it with what it shows. The goal: the
// labels add under 0.05 ms to a frame. Compare BM_FrameWithBoundLabels with
// BM_FrameWithPlainLabels (the same objects, unbound) for the whole cost, and
// with BM_FrameWithIdleComponents (an empty component in place of each binding:
// the engine's own cost of 500 more components) for the lookups alone.
// BM_LanguageSwitch has every label rewrite its text on every frame, the worst case.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/BridgeSettings.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Text.h"

namespace kw {
namespace {

constexpr int kLabels = 500;

std::string Key(int i) { return "label_key_" + std::to_string(i); }

// A data folder and a 500-line string table of this run's own.
struct BenchFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kw-bench-localization-" + std::to_string(::getpid()));
    BenchFolder() {
        std::filesystem::create_directories(root / "assets" / "My");
        std::ofstream table(root / "assets" / "My" / "lang.txt", std::ios::binary);
        for (int i = 0; i < kLabels; ++i)
            table << (i ? "\n" : "") << Key(i) << "=第" << i << "个标签的文字=The text of label number " << i;
    }
    ~BenchFolder() { std::filesystem::remove_all(root); }
};

class Idle : public Component {
public:
    void Update() override {}
};

enum class Binding { None, Idle, Bound };

void RunLabels(benchmark::State& state, Binding binding, bool switchEveryFrame) {
    const bool bound = binding == Binding::Bound;
    BenchFolder folder;
    Engine engine({.dataDir = folder.root / "data", .assetsDir = folder.root / "assets"});
    engine.RegisterScene("Labels", [binding](Scene& scene) {
        EnsureBridge(scene.engine());
        for (int i = 0; i < kLabels; ++i) {
            GameObject& object = scene.CreateObject("label" + std::to_string(i));
            object.AddComponent<Text>();
            if (binding == Binding::Bound) object.AddComponent<LocalizationText>().key = Key(i);
            if (binding == Binding::Idle) object.AddComponent<Idle>();
        }
    });
    engine.LoadSceneNow("Labels");
    engine.Frame(HeadlessDriver::kFrameSeconds);
    LocalizationManager& table = LocalizationManager::GetInstance(engine);
    if (bound && engine.Find("label7")->GetComponent<Text>()->text.empty()) state.SkipWithError("labels are not bound");

    bool english = false;
    for (auto _ : state) {
        // Set directly, not through setLang: a saved preference would time the disk.
        if (switchEveryFrame) table.language = (english = !english) ? LocalizationManager::english : LocalizationManager::chinese;
        engine.Frame(HeadlessDriver::kFrameSeconds);
    }
    state.counters["labels"] = kLabels;
}

void BM_FrameWithPlainLabels(benchmark::State& state) { RunLabels(state, Binding::None, false); }
void BM_FrameWithIdleComponents(benchmark::State& state) { RunLabels(state, Binding::Idle, false); }
void BM_FrameWithBoundLabels(benchmark::State& state) { RunLabels(state, Binding::Bound, false); }
void BM_LanguageSwitch(benchmark::State& state) { RunLabels(state, Binding::Bound, true); }

BENCHMARK(BM_FrameWithPlainLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithBoundLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
