// The workout journal. Goals: handing a finished set over costs the main thread
// at most 1 ms; the progress screen's queries over 100,000 sets take at most 5 ms.
//   BM_RecordSetOnTheMainThread   the frame's share: RecordSet, the write left to the writer
//   BM_WriteOneSet                the writer's share: one set in its own transaction
//   BM_ProgressQueries/100000     every query of the progress screen over 100,000 sets
//   BM_Open/N                     opening a journal of N sets on the writer at start-up (goal <= 50 ms)
//   BM_ExportCsv/N                every set of N as CSV, as --export-journal writes it (goal <= 1 s)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "journal/Journal.h"
#include "journal/JournalStore.h"
#include "journal/SampleHistory.h"
#include "journal/Sqlite.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("kw-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

const SetJournalClock kClock{UtcMoment(2026, 12, 24, 12)};

// The i-th of an endless history: rounds of 400 sample days, each further back.
SetRecord ASet(int i) {
    static const auto sample = SampleHistory(kClock, 400);
    const int size = static_cast<int>(sample.size());
    SetRecord set = sample[static_cast<size_t>(i % size)];
    set.startedAt -= std::chrono::hours(24 * 400 * (i / size));
    return set;
}

void Ignore(std::string) {}

// The journals made for the run, by size, removed with their folders at its end.
struct MadeJournals {
    std::map<int, fs::path> files;
    ~MadeJournals() {
        for (const auto& [count, file] : files) fs::remove_all(file.parent_path());
    }
};

// A journal of `count` sets, made once per size and kept for the run.
const fs::path& JournalOf(int count) {
    static MadeJournals made;
    if (auto found = made.files.find(count); found != made.files.end()) return found->second;
    const fs::path file = FreshFolder(("sets-" + std::to_string(count)).c_str()) / "journal.sqlite3";
    auto store = JournalStore::Open(file, Ignore);
    bool newBest = false;
    for (int i = 0; i < count; ++i) store->Insert(ASet(i), kClock, newBest);
    return made.files[count] = file;
}

void BM_RecordSetOnTheMainThread(benchmark::State& state) {
    const fs::path dir = FreshFolder("record");
    Journal journal(dir / "journal.sqlite3", std::make_shared<SetJournalClock>(kClock));
    journal.WaitUntilIdle(std::chrono::seconds(10));
    const SetRecord set = ASet(0);
    int handed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(journal.RecordSet(set));
        // A player finishes a set a minute: let the writer catch up, off the clock.
        if (++handed % 64 == 0) {
            state.PauseTiming();
            journal.WaitUntilIdle(std::chrono::seconds(10));
            state.ResumeTiming();
        }
    }
    journal.WaitUntilIdle(std::chrono::seconds(10));
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordSetOnTheMainThread)->Iterations(20'000)->Unit(benchmark::kMicrosecond);

void BM_WriteOneSet(benchmark::State& state) {
    const fs::path dir = FreshFolder("write");
    auto store = JournalStore::Open(dir / "journal.sqlite3", Ignore);
    int i = 0;
    bool newBest = false;
    for (auto _ : state) benchmark::DoNotOptimize(store->Insert(ASet(i++), kClock, newBest));
    store.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_WriteOneSet)->Unit(benchmark::kMicrosecond);

void BM_ProgressQueries(benchmark::State& state) {
    auto store = JournalStore::Open(JournalOf(static_cast<int>(state.range(0))), Ignore);
    for (auto _ : state) benchmark::DoNotOptimize(store->Progress("2026-12-24"));
    state.counters["sets"] = static_cast<double>(store->Progress("2026-12-24").sets);
}
BENCHMARK(BM_ProgressQueries)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
    const fs::path& file = JournalOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(JournalStore::Open(file, Ignore));
}
BENCHMARK(BM_Open)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
    std::string error;
    auto store = JournalStore::OpenForReading(JournalOf(static_cast<int>(state.range(0))), error);
    for (auto _ : state) {
        std::ostringstream csv;
        benchmark::DoNotOptimize(store->ExportCsv(csv));
    }
}
BENCHMARK(BM_ExportCsv)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw

BENCHMARK_MAIN();
