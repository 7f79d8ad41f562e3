// Taking the lock with flock(2), where the kernel shares it between processes.
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace kw {

namespace {

// Never through a link, never blocking on a FIFO put in the file's place, and
// never inherited by a program the game starts (xdg-open, a browser), which
// would otherwise keep the folder locked after the game has ended.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

int OpenLockFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    // Locking needs no write access: a file the player cannot write still locks.
    return ::open(file.c_str(), O_RDONLY | kOpenFlags);
}

// The holder's process id as it wrote it, digits only; empty if unreadable.
std::string HolderId(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string id;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) id += text[i];
    return id;
}

// The processes holding a flock on the file open as `fd`, from /proc/locks
// ("1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF"; waiters are marked "->").
std::set<std::string> LockHolders(int fd) {
    std::set<std::string> holders;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return holders;
    const std::string file = fmt::format("{:02x}:{:02x}:{}", major(info.st_dev), minor(info.st_dev), info.st_ino);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, where;
        words >> number >> kind >> mode >> access >> pid >> where;
        if (kind == "FLOCK" && where == file) holders.insert(pid);
    }
    return holders;
}

// Who holds the folder: the game whose id the file holds only while that
// process is the one holding the lock; an id left by a game that has ended
// names nobody.
std::string HeldBy(int fd, const std::filesystem::path& file) {
    const std::string holder = HolderId(fd);
    if (!holder.empty() && LockHolders(fd).contains(holder))
        return fmt::format("another kettlewick (process {}) is using it", holder);
    return fmt::format("another program holds its lock file {}", file.string());
}

// Only the next process's message reads it, so a failed write is let pass.
void WriteHolderId(int fd) {
    const std::string id = fmt::format("{}\n", ::getpid());
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
}

}  // namespace

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    DataFolderLock lock;
    const std::filesystem::path file = folder / kFileName;
    const int fd = OpenLockFile(file);
    if (fd < 0) {
        lock.refusal_ = fmt::format("its lock file {} cannot be opened ({})", file.string(), std::strerror(errno));
        return lock;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        lock.refusal_ = fmt::format("its lock file {} is not a plain file", file.string());
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        lock.heldElsewhere_ = error == EWOULDBLOCK;
        lock.refusal_ = lock.heldElsewhere_ ? HeldBy(fd, file)
                                            : fmt::format("its lock file {} cannot be locked ({})", file.string(), std::strerror(error));
    } else {
        WriteHolderId(fd);
        lock.fd_ = fd;
        return lock;
    }
    ::close(fd);
    return lock;
}

}  // namespace kw
