#pragma once
// An X server of its own for a test that must try the x11 video driver:
// Xvfb on the first free display (it names the display through a pipe), gone
// with the object.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace kw::testing {

class VirtualXServer {
public:
    static constexpr const char* kProgram = "/usr/bin/Xvfb";

    VirtualXServer() {
        if (!std::filesystem::exists(kProgram)) return;
        int named[2];
        if (pipe(named) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(named[0]);
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
            const std::string fd = std::to_string(named[1]);
            execl(kProgram, kProgram, "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(named[1]);
        // The server writes the display's number once it takes connections.
        FILE* reply = fdopen(named[0], "r");
        int number = -1;
        if (reply && std::fscanf(reply, "%d", &number) == 1) display_ = ":" + std::to_string(number);
        if (reply) std::fclose(reply);
    }
    ~VirtualXServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // Empty when Xvfb is missing or did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace kw::testing
