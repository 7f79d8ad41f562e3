#pragma once
// Running the game program on a prepared data folder, for the preference faults.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faults/GameProgram.h"

namespace kw::testing {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct GameRun {
    bool finished = false;  // false: still running at the deadline, and killed
    int status = -1;        // the exit status when it exited
    std::string out, err;
};

// Runs the game with `args`, its output in files beside `scratch`; kills it
// at `deadline`. `asUser` > 0 runs `program` as that user (a root test dropping privileges).
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                       std::chrono::seconds deadline, uid_t asUser = 0, const std::string& program = KW_GAME_PROGRAM) {
    const std::string outFile = scratch.string() + ".out", errFile = scratch.string() + ".err";
    const GameCommandLine command(args, program);
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (asUser > 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) _exit(126);
        ::execv(command.program(), command.argv());
        _exit(127);
    }
    GameRun run;
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.out = ReadAll(outFile);
            run.err = ReadAll(errFile);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.finished = true;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    return run;
}

}  // namespace kw::testing
