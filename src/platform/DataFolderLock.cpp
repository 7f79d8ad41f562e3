#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <utility>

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
        const std::string holder = HolderId(fd);
        lock.heldElsewhere_ = error == EWOULDBLOCK;
        lock.refusal_ = lock.heldElsewhere_
                            ? fmt::format("another kettlewick{} is using it", holder.empty() ? "" : " (process " + holder + ")")
                            : fmt::format("its lock file {} cannot be locked ({})", file.string(), std::strerror(error));
    } else {
        WriteHolderId(fd);
        lock.fd_ = fd;
        return lock;
    }
    ::close(fd);
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), heldElsewhere_(other.heldElsewhere_), refusal_(std::move(other.refusal_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        heldElsewhere_ = other.heldElsewhere_;
        refusal_ = std::move(other.refusal_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace kw
