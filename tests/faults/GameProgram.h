#pragma once
// The built game run as a user runs it, for the faults that only the whole
// program shows: its exit status, its output, no signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kw::testing {

struct Finished {
    bool signalled = false;
    int status = -1;  // the exit status, or the signal's number
    std::string out, err;
};

// The game's command line as exec takes it: the program, then `args`.
class GameCommandLine {
public:
    explicit GameCommandLine(const std::vector<std::string>& args, std::string program = KW_GAME_PROGRAM)
        : words_{std::move(program)} {
        words_.insert(words_.end(), args.begin(), args.end());
        for (std::string& word : words_) argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }
    GameCommandLine(const GameCommandLine&) = delete;  // argv points into words_
    GameCommandLine& operator=(const GameCommandLine&) = delete;

    const char* program() const { return words_.front().c_str(); }
    char* const* argv() const { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args`, `input` on its standard input, and waits for it;
// its standard streams pass through files in `scratch`. `beforeExec` runs in
// the child first (a resource limit, say).
inline Finished RunGameProgram(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                               const std::string& input, const std::function<void()>& beforeExec = {}) {
    std::filesystem::create_directories(scratch);
    const auto in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
    std::ofstream(in, std::ios::binary) << input;
    const GameCommandLine command(args);
    const pid_t child = fork();
    if (child == 0) {
        const std::filesystem::path* files[] = {&in, &out, &err};
        for (int fd = 0; fd < 3; ++fd) {
            const int opened = fd == 0 ? open(files[fd]->c_str(), O_RDONLY) : open(files[fd]->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(opened, fd);
            close(opened);
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (beforeExec) beforeExec();
        execv(command.program(), command.argv());
        _exit(127);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    Finished done;
    done.signalled = WIFSIGNALED(raw);
    done.status = done.signalled ? WTERMSIG(raw) : WEXITSTATUS(raw);
    done.out = ReadAll(out);
    done.err = ReadAll(err);
    return done;
}

// Every line of standard output is a JSON document, as a strict reader takes it.
// (The reader is in GameProgram.cpp: most tests here run the game without it.)
void ExpectJsonLines(const std::string& out);

}  // namespace kw::testing
