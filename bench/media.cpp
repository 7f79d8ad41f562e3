// Picture encoding of a full-HD capture, the write of one picture file, and
// the incremental mp3 search over a tree of 20,000 files, alone and as the
// music panel runs it, one engine frame at a time.
// Goals: PNG encoding is the selfie worker's cost (it must stay off the main
// thread); a single MusicScan step stays well under 2 ms, and the whole scan
// costs about what `find` does over the same tree (see the ratio counter).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchMusic.h"
#include "media/MusicPlayer.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/ImageCodec.h"
#include "engine/MusicScan.h"
#include "engine/PictureFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Like a rendered gym: flat walls and floor with soft shading, plus a band of
// fine noise (texture, edges) that is hard to compress.
Picture Capture(bool noisy) {
    Picture picture{.width = 1920, .height = 1080, .channels = 3, .pixels = {}};
    picture.pixels.resize(picture.rowBytes() * 1080);
    std::mt19937 random(11);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            std::uint8_t* p = picture.pixels.data() + (static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 3;
            const bool floor = y < 400;
            p[0] = static_cast<std::uint8_t>(floor ? 90 + y / 8 : 200 - x / 20);
            p[1] = static_cast<std::uint8_t>(floor ? 70 + y / 10 : 190 - x / 24);
            p[2] = static_cast<std::uint8_t>(floor ? 50 : 170);
            if (noisy || (y > 450 && y < 650 && x > 700 && x < 1200))
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] + random() % 32);
        }
    return picture;
}

void BM_PngEncode1080p(benchmark::State& state) {
    const Picture picture = Capture(state.range(0) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = EncodePng(picture);
        if (!png) state.SkipWithError("encode failed");
        bytes = png ? png->size() : 0;
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PngEncode1080p)->ArgName("noisy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JpegEncode1080p(benchmark::State& state) {
    const Picture picture = Capture(false);
    for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(picture, 90));
}
BENCHMARK(BM_JpegEncode1080p)->Unit(benchmark::kMillisecond);

void BM_PpmEncode1080p(benchmark::State& state) {
    const Picture picture = Capture(false);
    for (auto _ : state) benchmark::DoNotOptimize(EncodePpm(picture));
}
BENCHMARK(BM_PpmEncode1080p)->Unit(benchmark::kMillisecond);

// The worker's write of a default 6 MB PPM capture, flushed to disk.
void BM_WriteNewPpmFile(benchmark::State& state) {
    const auto folder = fs::temp_directory_path() / ("kw-bench-write-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const PpmBytes ppm = *EncodePpm(Capture(false));
    int counter = 0;
    for (auto _ : state) {
        const auto result = WriteNewFile(folder / ("screen_1920x1080_" + std::to_string(counter++) + ".ppm"),
                                         {ppm.header, ppm.data});
        if (!result.written()) state.SkipWithError(result.error.c_str());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteNewPpmFile)->Unit(benchmark::kMillisecond);

fs::path MusicRoot() { return fs::temp_directory_path() / ("kw-bench-music-" + std::to_string(::getpid())); }

// 20 top folders of 10 folders of 100 files; one file in ten is music.
const fs::path& MusicTree() {
    static const fs::path root = [] {
        const auto made = MusicRoot();
        fs::remove_all(made);
        for (int top = 0; top < 20; ++top)
            for (int sub = 0; sub < 10; ++sub) {
                const auto folder = made / ("artist" + std::to_string(top)) / ("album" + std::to_string(sub));
                fs::create_directories(folder);
                for (int file = 0; file < 100; ++file) {
                    const char* extension = file % 10 == 0 ? (file % 20 == 0 ? ".mp3" : ".MP3") : ".jpg";
                    std::ofstream(folder / ("track" + std::to_string(file) + extension)) << 'x';
                }
            }
        return made;
    }();
    return root;
}

// `find` over the tree, its output discarded: the best of five runs.
double FindMilliseconds(const fs::path& root) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        bench::RunQuietly({"find", root.string(), "-iname", "*.mp3"});
        best = std::min(best, Milliseconds(Clock::now() - start));
    }
    return best;
}

void BM_MusicScanTree(benchmark::State& state) {
    const fs::path& root = MusicTree();
    const int budget = static_cast<int>(state.range(0));
    double bestWhole = 1e9;
    std::vector<double> stepTimes;
    size_t found = 0;
    long steps = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        MusicScan scan(root);
        found = 0;
        steps = 0;
        while (!scan.finished()) {
            const auto stepStart = Clock::now();
            scan.Step(budget);
            stepTimes.push_back(Milliseconds(Clock::now() - stepStart));
            found += scan.TakeFound().size();
            ++steps;
        }
        bestWhole = std::min(bestWhole, Milliseconds(Clock::now() - start));
    }
    if (found != 2000) state.SkipWithError("wrong number of files found");
    const double find = FindMilliseconds(root);
    // The longest step includes any moment the machine took the thread away;
    // the 99th percentile shows the scan's own worst.
    std::sort(stepTimes.begin(), stepTimes.end());
    state.counters["longest_step_ms"] = stepTimes.back();
    state.counters["p99_step_ms"] = stepTimes[stepTimes.size() * 99 / 100];
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["scan_ms"] = bestWhole;
    state.counters["find_ms"] = find;
    state.counters["scan_vs_find"] = bestWhole / find;
}
BENCHMARK(BM_MusicScanTree)->ArgName("budget")->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// The music panel as the game runs it, one engine frame at a time (60 a second)
// with the panel open until its search has ended: over the tree above (every "mp3" a
// one-byte fake), and over real three-minute tracks (`untagged` of them with no
// Info or Xing header, the slow kind to measure, and four with one). Goal: the
// panel's work stays under 2 ms at the 99th percentile of its frames.
void MusicPanelFrames(benchmark::State& state, const fs::path& root, int expectedTried, int expectedTracks) {
    const fs::path dataDir = MusicRoot().string() + "-data";
    std::vector<double> frameTimes, frameCpuTimes;
    int tracks = 0, tried = 0;
    for (auto _ : state) {
        Engine engine(EngineConfig{.dataDir = dataDir});
        engine.RegisterScene("Music", [&root](Scene& scene) {
            GameObject& panel = scene.CreateObject("musicPlayer");
            panel.AddComponent<AudioSource>();
            panel.AddComponent<MusicPlayer>().root = root;
            panel.SetActive(false);
        });
        engine.LoadSceneNow("Music");
        HeadlessDriver driver(engine);
        driver.Frames(1);
        GameObject* panel = engine.Find("musicPlayer");
        auto* player = panel->GetComponent<MusicPlayer>();
        panel->SetActive(true);
        // Frames at 60 a second, as in play: the files are measured meanwhile on the panel's own thread.
        auto tick = Clock::now();
        while (!player->scanFinished()) {
            const auto start = Clock::now();
            const double startCpu = ThreadCpuMilliseconds();
            driver.Frames(1);
            frameTimes.push_back(Milliseconds(Clock::now() - start));
            frameCpuTimes.push_back(ThreadCpuMilliseconds() - startCpu);
            tick += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(tick);
        }
        tracks = player->totalSong;
        // Every mp3 the search reaches is logged by its path.
        tried = static_cast<int>(std::count_if(engine.log().lines().begin(), engine.log().lines().end(), [](const std::string& line) {
            return line.ends_with(".mp3") || line.ends_with(".MP3");
        }));
    }
    fs::remove_all(dataDir);
    if (tried != expectedTried) state.SkipWithError("the search did not reach every mp3");
    if (tracks != expectedTracks) state.SkipWithError("the search did not list every track");
    std::sort(frameTimes.begin(), frameTimes.end());
    state.counters["frames"] = static_cast<double>(frameTimes.size()) / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = frameTimes[frameTimes.size() / 2];
    state.counters["p99_frame_ms"] = frameTimes[frameTimes.size() * 99 / 100];
    state.counters["longest_frame_ms"] = frameTimes.back();
    // The same frames in the main thread's CPU time, which a loaded machine's preemptions do not stretch.
    std::sort(frameCpuTimes.begin(), frameCpuTimes.end());
    state.counters["p99_frame_cpu_ms"] = frameCpuTimes[frameCpuTimes.size() * 99 / 100];
    state.counters["longest_frame_cpu_ms"] = frameCpuTimes.back();
}

void BM_MusicPlayerFrames(benchmark::State& state) { MusicPanelFrames(state, MusicTree(), 2000, 0); }
BENCHMARK(BM_MusicPlayerFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MusicPlayerFramesRealTracks(benchmark::State& state) {
    const int untagged = static_cast<int>(state.range(0));
    const fs::path root = MusicRoot().string() + "-tracks";
    const int tracks = bench::MakeMusicLibrary(root, untagged, 4);
    if (tracks < 0) {
        state.SkipWithError("lame is missing or failed");
        for (auto _ : state) {}
        return;
    }
    MusicPanelFrames(state, root, tracks + 2, tracks);  // and the two fakes
    fs::remove_all(root);
}
BENCHMARK(BM_MusicPlayerFramesRealTracks)->ArgName("untagged")->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(kw::MusicRoot(), ec);
    return 0;
}
