#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "faults/GameProgram.h"

extern char** environ;

namespace kw::testing {

// A fresh scratch folder of the running test's own in the build tree (ctest
// runs the cases of one suite side by side).
inline std::filesystem::path FreshScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder =
        std::filesystem::path(KW_FAULTS_BINARY_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The built game run as a child process, its output in files of `scratch`;
// killed (SIGKILL) if still running when this object goes.
class GameProcess {
public:
    // Runs in `cwd` when one is given, else in the test's own folder.
    GameProcess(const std::filesystem::path& scratch, const std::string& name, const std::vector<std::string>& args,
                const std::filesystem::path& cwd = {})
        : out_(scratch / (name + ".out")), err_(scratch / (name + ".err")) {
        const GameCommandLine command(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        if (posix_spawn(&pid_, command.program(), &actions, nullptr, command.argv(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { Kill(); }

    pid_t pid() const { return pid_; }
    std::string out() const { return ReadAll(out_); }
    std::string err() const { return ReadAll(err_); }

    // Waits until its standard output holds `text`; false if it ended or `timeout` passed first.
    bool WaitForOutput(const std::string& text, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out().find(text) == std::string::npos) {
            if (Ended() || std::chrono::steady_clock::now() > deadline) return out().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Its exit status once it has ended, or nothing if it is still running after `timeout`
    // (or died by a signal: -signal).
    std::optional<int> Wait(std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!Ended() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return status_;
    }

    void Kill() {
        if (pid_ <= 0 || status_) return;
        ::kill(pid_, SIGKILL);
        while (!Ended()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    bool Ended() {
        if (status_) return true;
        if (pid_ <= 0) {
            status_ = -1;
            return true;
        }
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
        return true;
    }

    std::filesystem::path out_, err_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs the game to its end (at most a minute) and gives its exit status.
inline std::optional<int> RunGame(const std::filesystem::path& scratch, const std::string& name,
                                  const std::vector<std::string>& args, std::string* err = nullptr,
                                  const std::filesystem::path& cwd = {}) {
    GameProcess game(scratch, name, args, cwd);
    const std::optional<int> status = game.Wait(std::chrono::seconds(60));
    if (err) *err = game.err();
    return status;
}

}  // namespace kw::testing
