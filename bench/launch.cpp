// Starts the game in a window for one frame, again and again, and prints how
// long it takes from the start of the program to its first frame on the
// screen, and from that frame (the last one too) to the end of the process,
// as a player's machine sees them: measured from outside, around posix_spawn
// and waitpid. The game says when its first frame is shown on stderr.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/kw_bench_launch [runs [program]]
// (another build of the program, to compare)
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Run {
    double firstFrameMs = -1;
    double quitMs = -1;
    int status = -1;
};

// Reads the child's stderr until it closes, noting when the first-frame line arrives.
Run TimeOneRun(const std::string& game, const std::string& dataDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{game, "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Run run;
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    Clock::time_point shown{};
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        if (shown == Clock::time_point{} && pending.find("kettlewick: first frame shown\n") != std::string::npos)
            shown = Clock::now();
    }
    close(pipeFds[0]);
    waitpid(pid, &run.status, 0);
    const Clock::time_point ended = Clock::now();
    if (shown != Clock::time_point{}) {
        run.firstFrameMs = Ms(shown - start);
        run.quitMs = Ms(ended - shown);
    }
    return run;
}

void Print(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %6.1f ms   p90 %6.1f ms   max %6.1f ms\n", what, ms[ms.size() / 2],
                ms[std::min(ms.size() - 1, ms.size() * 9 / 10)], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string game = argc > 2 ? argv[2] : KW_GAME_PROGRAM;
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "kettlewick-bench-launch";
    std::vector<double> firstFrame, quit;
    for (int i = 0; i < runs; ++i) {
        const Run run = TimeOneRun(game, dataDir.string());
        if (run.firstFrameMs < 0 || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            std::fprintf(stderr, "run %d: the game did not show a frame and end cleanly (status %d)\n", i, run.status);
            return 1;
        }
        firstFrame.push_back(run.firstFrameMs);
        quit.push_back(run.quitMs);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::printf("%d runs of \"%s --frames 1\"\n", runs, game.c_str());
    Print("program start to first frame", firstFrame);
    Print("last frame to the end of the process", quit);
    return 0;
}
