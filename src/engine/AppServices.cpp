/*
 * Provides the data folder, its lock and the opening of web addresses. The constructor settles
 * whether this process may save, and later queries rely on the lock it keeps.
 */
#include "engine/AppServices.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace kw {

AppServices::AppServices(std::filesystem::path dataDir, bool opensWebAddresses, Log& log,
                         std::shared_ptr<DataFolderLock> lock)
    : dataDir_(std::move(dataDir)), lock_(std::move(lock)), opensWebAddresses_(opensWebAddresses), log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) log_.Write(fmt::format("Could not create the data folder {}: {}", dataDir_.string(), ec.message()));
    if (!lock_) lock_ = std::make_shared<DataFolderLock>(DataFolderLock::Take(dataDir_));
    // Only a lock held elsewhere turns saving off. If locking failed for another reason, that is
    // logged and ownsDataFolder still returns true.
    if (lock_->heldElsewhere()) {
        notSavingReason_ = fmt::format("Not saving to {}: {}; this run plays on but saves nothing",
                                       dataDir_.string(), lock_->refusal());
        log_.Write(notSavingReason_);
    } else if (!lock_->held()) {
        log_.Write(fmt::format("The data folder {} is not locked: {}", dataDir_.string(), lock_->refusal()));
    }
}

std::filesystem::path AppServices::DefaultDataDir() {
    // An empty variable counts as unset. With only HOME=/home/sam the result is
    // /home/sam/.local/share/kettlewick; with neither set it is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "kettlewick";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/kettlewick";
}

void AppServices::OpenURL(const std::string& url) {
    // Recorded before the check below, so openedUrls also lists addresses that were not opened.
    openedUrls_.push_back(url);
    log_.Write(fmt::format("Open URL {}", url));
    if (!opensWebAddresses_) return;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number directly, and on failure there is no child to wait for.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.Write("Could not start xdg-open");
        return;
    }
    // Reap it in the background so it leaves no zombie; the game does not wait.
    std::thread([pid] { int status = 0; ::waitpid(pid, &status, 0); }).detach();
}

}  // namespace kw
