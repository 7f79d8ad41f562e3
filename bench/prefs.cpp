// The preference store's saves. Goal: a frame that changed a value pays well
// under a millisecond for its save, whatever the disk; the write itself runs on
// the store's writer thread.
//   BM_FrameSave/N       the frame's share: a change, then the hand-over to the writer
//   BM_WriteAndWait/N    a save that waits until the state is on storage (the
//                        explicit flush, and what every frame paid before the writer)
// N is the store's size in bytes: a player's store (300), and one near the largest
// file the store reads back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

struct BenchStore {
    explicit BenchStore(size_t bytes)
        : folder(fs::temp_directory_path() / ("kw-bench-prefs-" + std::to_string(getpid()))),
          prefs((fs::remove_all(folder), fs::create_directories(folder), folder / "preferences.json"), log) {
        prefs.SetInt("cash", 1000);
        prefs.SetString("PlayerName", std::string(bytes > 300 ? bytes - 300 : 1, 'x'));
        for (int i = 0; i < 10; ++i) prefs.SetInt("key" + std::to_string(i), i);
        prefs.Save();
    }
    ~BenchStore() { fs::remove_all(folder); }
    fs::path folder;
    Log log;
    Preferences prefs;
};

void BM_FrameSave(benchmark::State& state) {
    BenchStore store(static_cast<size_t>(state.range(0)));
    int cash = 0;
    for (auto _ : state) {
        store.prefs.SetInt("cash", ++cash);
        store.prefs.SaveInBackground();
    }
    store.prefs.WaitUntilWritten();
}
BENCHMARK(BM_FrameSave)->Arg(300)->Arg((4 << 20) - 4096)->Unit(benchmark::kMicrosecond);

void BM_WriteAndWait(benchmark::State& state) {
    BenchStore store(static_cast<size_t>(state.range(0)));
    int cash = 0;
    for (auto _ : state) {
        store.prefs.SetInt("cash", ++cash);
        store.prefs.Save();
    }
}
BENCHMARK(BM_WriteAndWait)->Arg(300)->Arg((4 << 20) - 4096)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
