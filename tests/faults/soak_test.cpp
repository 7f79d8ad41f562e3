// Long play, watched from outside: the built program plays a thousand levels
// back to back headless, and twenty thousand frames in a window on SDL's
// offscreen driver and on x11 (a virtual X server of its own), while the test
// reads its resident memory at marks the script prints (its "log" lines) and
// its peak when it ends. Under the
// sanitizers the runs are shorter and only have to end cleanly: their own
// bookkeeping makes the memory figures meaningless there.
//
// Figures on this machine (normal build): 1,000 levels take about 95 s, the
// window's 20,000 frames about 20 s on each driver; under the sanitizers 60 levels and 2,000
// frames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AddressSanitizer.h"
#include "faults/GameProgram.h"
#include "faults/virtual_x_server.h"

namespace kw::testing {
namespace {

constexpr bool kSanitized = KW_ADDRESS_SANITIZER;

const std::filesystem::path kScratch = std::filesystem::path(KW_FAULTS_BINARY_DIR) / "soak";

constexpr long kMegabyte = 1024 * 1024;
constexpr long kPeakGoal = 150 * kMegabyte;
constexpr long kGrowthGoal = 1 * kMegabyte;

struct Ended {
    int status = -1;  // exit status; -1 when killed by a signal
    long peakBytes = 0;
    std::vector<std::string> lines;  // its standard output
    std::vector<long> residentAtMarks;
};

// Summed from the page tables: the VmRSS line of /proc/PID/status comes from
// the kernel's per-CPU counters, off by up to megabytes on a machine with many
// cores.
long ResidentBytes(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4)) * 1024;
    return -1;
}

// Runs the game with `args` and reads its standard output line by line; at
// every line holding `mark` it reads the game's resident memory, the game still running.
Ended RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& mark) {
    const GameCommandLine command(args);
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
        execv(command.program(), command.argv());
        _exit(127);
    }
    close(out[1]);
    Ended ended;
    FILE* lines = fdopen(out[0], "r");
    std::string line;
    for (int c; (c = std::fgetc(lines)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (line.find(mark) != std::string::npos) ended.residentAtMarks.push_back(ResidentBytes(child));
        ended.lines.push_back(std::move(line));
        line.clear();
    }
    std::fclose(lines);
    int raw = 0;
    rusage usage{};
    wait4(child, &raw, 0, &usage);
    ended.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ended.peakBytes = usage.ru_maxrss * 1024;
    return ended;
}

std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(kScratch);
    const std::filesystem::path file = kScratch / name;
    std::ofstream(file) << text;
    return file;
}

std::string Repeat(long times, const std::string& body) { return "repeat " + std::to_string(times) + "\n" + body + "end\n"; }

// Memory is read at many marks, each at the same point of a repeated part of
// the run. What only passes through is there at some marks and not at others,
// up to a megabyte either way on these machines: a frame's buffers held, or a
// buffer freed and handed back to the system a while before it is made again.
// A leak lifts every later mark. So growth is taken between the medians of the
// first `window` marks and of the last, which neither kind of passing moves.
long MedianGrowth(const std::vector<long>& marks, size_t window) {
    const auto median = [](std::vector<long> part) {
        std::nth_element(part.begin(), part.begin() + static_cast<long>(part.size() / 2), part.end());
        return part[part.size() / 2];
    };
    return median({marks.end() - static_cast<long>(window), marks.end()}) -
           median({marks.begin(), marks.begin() + static_cast<long>(window)});
}

// Level 1 won at its station, then played again from the result's restart.
const std::string kOneLevel =
    "click OkObjectiveButton_OnClick\n"
    "walk-to LevelsObject[0]/squatStation 20\n"
    "wait 1\n" +
    Repeat(89,
           "click IncrementTextButtonRight\n"
           "wait 0.3333\n"
           "click IncrementTextButtonLeft\n"
           "wait 0.3333\n") +
    "wait 2\n"
    "expect-text gameOverTitle_text Level COMPLETE\n"
    "click gameOver_Dialog/restart_Button\n"
    "wait 2.5\n";

double Mb(long bytes) { return static_cast<double>(bytes) / kMegabyte; }

// The last line a script run prints says whether every line held.
void ExpectScriptDone(const Ended& ended) {
    ASSERT_FALSE(ended.lines.empty());
    EXPECT_EQ(ended.status, 0) << ended.lines.back();
    EXPECT_NE(ended.lines.back().find("\"done\":true,\"ok\":true"), std::string::npos) << ended.lines.back();
}

// The records a run keeps (sounds, log lines, host calls) are bounded, so a
// thousand levels hold no more than the first hundred: the resident memory
// after the levels just past the hundredth and after the last fifty differs by
// less than a megabyte.
TEST(Soak, AThousandLevelsBackToBackHeadlessKeepMemoryFlat) {
    const long warmUp = kSanitized ? 10 : 100;
    const long levels = kSanitized ? 60 : 1000;
    const size_t window = kSanitized ? 10 : 50;
    // A mark after each level past the warm-up, read while the game plays on
    // (one more level after the last), before the report of the sounds, which
    // alone takes a megabyte.
    const std::string script = "pref-int PlayerInfo 1\npref-str lang en\npref-int rateus 3\nlevel 1\nscene GamePlay\n" +
                               Repeat(warmUp, kOneLevel) + Repeat(levels - warmUp - 1, kOneLevel + "log\n") + kOneLevel +
                               "sounds\n";
    const auto dataDir = kScratch / "levels-data";
    std::filesystem::remove_all(dataDir);
    const Ended ended = RunGame({"--headless", "--script", WriteScript("levels.kws", script).string(), "--data-dir",
                                 dataDir.string()},
                                {}, "\"log\":");
    ExpectScriptDone(ended);
    ASSERT_EQ(ended.residentAtMarks.size(), static_cast<size_t>(levels - warmUp - 1));
    const long growth = MedianGrowth(ended.residentAtMarks, window);
    std::printf("%ld levels headless: %.1f MB after level %ld, %.1f MB after the last, %+.2f MB between the medians of "
                "the first and the last %zu levels, peak %.1f MB\n",
                levels, Mb(ended.residentAtMarks.front()), warmUp + 1, Mb(ended.residentAtMarks.back()), Mb(growth), window,
                Mb(ended.peakBytes));
    const std::string& sounds = ended.lines[ended.lines.size() - 2];
    EXPECT_NE(sounds.find("\"dropped\":"), std::string::npos) << "the oldest sounds went, and the report says so";
    if (kSanitized) return;
    EXPECT_LT(growth, kGrowthGoal);
}

// Twenty thousand frames in a window, through the menus and the gym by turns,
// on each video driver a player's machine or CI may use: the peak stays under
// 150 MB and frames 2,000 to 20,000 add less than a megabyte.
class WindowSoak : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowSoak, TwentyThousandFramesKeepMemoryFlat) {
    const std::string driver = GetParam();
    std::vector<std::string> env{"SDL_VIDEODRIVER=" + driver, "SDL_AUDIODRIVER=dummy",
                                 "ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1"};
    VirtualXServer server;
    if (driver == "x11") {
        if (server.display().empty()) GTEST_SKIP() << VirtualXServer::kProgram << " did not start (scripts/setup.sh installs it)";
        env.push_back("DISPLAY=" + server.display());
    }
    // A cycle is 1,000 frames, with a mark every 50 of its 850 in the menu.
    const long cycles = kSanitized ? 2 : 20;
    const long warmUp = kSanitized ? 0 : 2;
    const long window = kSanitized ? 1 : 2;  // cycles of marks at each end
    const long marksPerCycle = 17;
    const auto cycle = [&](const std::string& mark) {
        return "scene MainMenu\n" + Repeat(marksPerCycle, "frames 50\n" + mark) + "level 1\nscene GamePlay\nframes 150\n";
    };
    const std::string script = "launch\n" + Repeat(warmUp, cycle("")) + Repeat(cycles - warmUp, cycle("log\n")) + "frames 60\n";
    const auto dataDir = kScratch / ("window-data-" + driver);
    std::filesystem::remove_all(dataDir);
    const Ended ended = RunGame({"--script", WriteScript("window-" + driver + ".kws", script).string(), "--frames", "1",
                                 "--data-dir", dataDir.string()},
                                env, "\"log\":");
    ExpectScriptDone(ended);
    ASSERT_EQ(ended.residentAtMarks.size(), static_cast<size_t>((cycles - warmUp) * marksPerCycle));
    const long growth = MedianGrowth(ended.residentAtMarks, static_cast<size_t>(window * marksPerCycle));
    std::printf("%ld window frames on %s: %.1f MB at frame %ld, %.1f MB at the last, %+.2f MB between the medians of "
                "the first and the last %ld frames marked, peak %.1f MB\n",
                cycles * 1000, driver.c_str(), Mb(ended.residentAtMarks.front()), warmUp * 1000 + 50,
                Mb(ended.residentAtMarks.back()), Mb(growth), window * 1000,
                Mb(ended.peakBytes));
    if (kSanitized) return;
    EXPECT_LT(growth, kGrowthGoal);
    EXPECT_LE(ended.peakBytes, kPeakGoal);
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowSoak, ::testing::Values("offscreen", "x11"),
                         [](const ::testing::TestParamInfo<const char*>& instance) { return std::string(instance.param); });

}  // namespace
}  // namespace kw::testing
