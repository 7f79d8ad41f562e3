// The road benchmark: a whole scripted road (bench/road.kws: launch, menus,
// shop, gallery, a station level with a selfie and the music panel, a result)
// played in a 1280×720 window on the software renderer, 60 frames a second,
// each frame timed from the start of its work to its finished pixels. Prints
// the median, 99th percentile and longest frame of each run, the frames over
// 16.7 ms, and the slowest frames with their scene and time, in wall time and
// in the main thread's CPU time (which the machine's load hardly moves; with
// LP_NUM_THREADS=0 the software renderer draws on the main thread, so it is
// the whole frame's work). Goal: no frame over 16.7 ms.
//
//   kw_bench_road [RUNS] [SCRIPT]
//
// The gallery starts with ten kept selfies and the music folder holds twelve
// three-minute tracks, eight of them without a header (the slow kind to measure).
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchMusic.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "desktop/DesktopApp.h"
#include "host/ActiveBreakHost.h"
#include "host/BridgeSettings.h"
#include "media/ClipRecipes.h"
#include "media/MediaSettings.h"
#include "media/MusicRecipes.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/PictureFiles.h"
#include "engine/RunValue.h"
#include "scenes/GameScenes.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kKeptSelfies = 10;

struct Frame {
    double ms = 0;
    double cpuMs = 0;  // the main thread's own CPU time: what the frame's work costs, whatever the machine's load
    long number = 0;
    double seconds = 0;  // the scene's unscaled time, to find the frame in the script
    std::string scene;
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A gym-like picture: flat shaded walls and floor, a noisy band in the middle.
Picture KeptSelfie() {
    Picture picture{.width = 1920, .height = 1080, .channels = 3, .pixels = {}};
    picture.pixels.resize(picture.rowBytes() * 1080);
    unsigned noise = 7;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            std::uint8_t* p = picture.pixels.data() + (static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 3;
            p[0] = static_cast<std::uint8_t>(y < 400 ? 90 + y / 8 : 200 - x / 20);
            p[1] = static_cast<std::uint8_t>(y < 400 ? 70 + y / 10 : 190 - x / 24);
            p[2] = static_cast<std::uint8_t>(y < 400 ? 50 : 170);
            if (y > 450 && y < 650) p[0] = static_cast<std::uint8_t>(p[0] + ((noise = noise * 1103515245u + 12345u) >> 27));
        }
    return picture;
}

bool SeedGallery(const fs::path& dataDir) {
    const auto png = EncodePng(KeptSelfie());
    if (!png) return false;
    const fs::path folder = dataDir / "screenshots";
    fs::create_directories(folder);
    for (int i = 0; i < kKeptSelfies; ++i)
        if (!WriteNewFile(folder / fmt::format("screen_1920x1080_{}.png", i), {{}, *png}).written()) return false;
    return true;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())))];
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// One road in a fresh window and data folder; false if the script failed.
bool PlayRoad(const std::vector<ScriptLine>& lines, const fs::path& dataDir, std::vector<Frame>& frames) {
    fs::remove_all(dataDir);
    if (!SeedGallery(dataDir)) return false;
    ResetRunState();
    EngineConfig config;
    config.dataDir = dataDir;
    config.headless = false;
    Engine engine(config);
    ActiveBreakHost host(engine, BridgeSettings::Current().sChannel);
    engine.setHost(&host);
    RegisterGameScenes(engine);

    DesktopOptions options;
    options.rememberPlace = false;
    options.frames = 0;  // the script's frames only
    options.sounds = GameClipRecipes();
    options.music = GameMusicRecipes();
    Clock::time_point start{}, tick{};
    double startCpu = 0;
    long shown = 0;
    options.frameShown = [&] {
        // A frame counts until its pixels are done: the software renderer may still be drawing it after the swap.
        glFinish();
        const Clock::time_point now = Clock::now();
        if (shown++ > 0)
            frames.push_back({std::chrono::duration<double, std::milli>(now - start).count(), ThreadCpuMs() - startCpu, shown,
                              engine.time().unscaledTime, engine.activeSceneName()});
        // The script's clock is 60 frames a second: so is the window's, as vsync gives a player, so
        // that work on other threads (selfie files, music files) has the time it has in play.
        tick = std::max(tick + std::chrono::microseconds(16667), now);
        std::this_thread::sleep_until(tick);
        start = Clock::now();
        startCpu = ThreadCpuMs();
    };
    std::ostringstream report;
    const int status = RunDesktop(engine, options, [&](const SaveFrame& save) {
        return ScriptRunner(engine, report, save).Run(lines);
    });
    if (status != 0) std::fprintf(stderr, "road: the script stopped:\n%s", report.str().c_str());
    return status == 0;
}

struct Figures {
    double median = 0, p99 = 0, longest = 0;
    long over = 0;
};

Figures FiguresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {Percentile(ms, 0.5), Percentile(ms, 0.99), ms.back(),
            std::count_if(ms.begin(), ms.end(), [](double t) { return t > kBudgetMs; })};
}

void PrintRun(int run, std::vector<Frame> frames) {
    std::vector<double> wall, cpu;
    for (const Frame& frame : frames) {
        wall.push_back(frame.ms);
        cpu.push_back(frame.cpuMs);
    }
    const Figures w = FiguresOf(wall), c = FiguresOf(cpu);
    std::printf("run %d: %zu frames (load %s)\n", run, frames.size(), LoadAverage().c_str());
    std::printf("  wall:             median %.2f ms, p99 %.2f ms, max %.2f ms, %ld over %.1f ms\n", w.median, w.p99,
                w.longest, w.over, kBudgetMs);
    std::printf("  main-thread CPU:  median %.2f ms, p99 %.2f ms, max %.2f ms, %ld over %.1f ms\n", c.median, c.p99,
                c.longest, c.over, kBudgetMs);
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
    for (size_t i = 0; i < std::min<size_t>(8, frames.size()); ++i)
        std::printf("  slowest (CPU): frame %ld, %s at %.2f s: %.2f ms (CPU %.2f ms)\n", frames[i].number,
                    frames[i].scene.c_str(), frames[i].seconds, frames[i].ms, frames[i].cpuMs);
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string scriptPath = argc > 2 ? argv[2] : KW_ROAD_SCRIPT;
    // The software renderer, with or without a display; sound into nothing.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::ifstream file(scriptPath);
    const kw::ParsedScript script = kw::ParseScript(file);
    if (!file.is_open() || !script.error.empty()) {
        std::fprintf(stderr, "road: cannot read %s: %s\n", scriptPath.c_str(), script.error.c_str());
        return 1;
    }
    const fs::path scratch = fs::temp_directory_path() / ("kw-bench-road-" + std::to_string(::getpid()));
    if (kw::bench::MakeMusicLibrary(scratch / "music", 8, 4) < 0) {
        std::fprintf(stderr, "road: lame is missing or failed (scripts/setup.sh installs it)\n");
        return 1;
    }
    kw::MediaSettings::Current().musicRoot = scratch / "music";
    int status = 0;
    for (int run = 1; run <= runs && status == 0; ++run) {
        std::vector<kw::Frame> frames;
        if (!kw::PlayRoad(script.lines, scratch / "data", frames)) status = 1;
        else kw::PrintRun(run, std::move(frames));
    }
    fs::remove_all(scratch);
    return status;
}
