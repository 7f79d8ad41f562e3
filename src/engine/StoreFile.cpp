/*
 * Judges what lies at a store's path and reads it within a size limit. CheckStoreFile looks at the
 * path itself first, then at where a link leads, and last at the kind of file found there.
 * ReadStoreFile repeats the kind check on the opened descriptor, since the path may have changed
 * in between, and each failure after the open closes the descriptor before returning.
 */
#include "engine/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace kw {

namespace fs = std::filesystem;

namespace {

StoreFileCheck Refuse(std::string why) { return {StoreFileCheck::Verdict::Refused, std::move(why)}; }

// Nothing there (or no folder to hold it: saving will say so), or something that cannot be looked at.
StoreFileCheck NothingOrUnreadable(int error) {
    if (error == ENOENT || error == ENOTDIR) return {};
    return Refuse("unreadable: " + std::generic_category().message(error));
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

// Compares whole path components, not characters: "/data/a" is within "/data", while "/database/a"
// is not.
bool Within(const fs::path& inner, const fs::path& folder) {
    auto [end, _] = std::mismatch(folder.begin(), folder.end(), inner.begin(), inner.end());
    return end == folder.end();
}

// Where a link at `file` leads, when that stays within its folder.
StoreFileCheck CheckLink(const fs::path& file) {
    std::error_code ec;
    // A bare file name has an empty parent path, which stands for the current folder. The folder
    // is resolved too, so that both sides of the comparison are free of links.
    const fs::path folder = fs::canonical(file.parent_path().empty() ? "." : file.parent_path(), ec);
    if (ec) return Refuse("in a folder that cannot be resolved: " + ec.message());
    const fs::path target = fs::weakly_canonical(file, ec);
    if (ec) return Refuse("a link that cannot be followed: " + ec.message());
    if (!Within(target, folder)) return Refuse(fmt::format("a link that leads out of the data folder, to {}", target.string()));
    return {StoreFileCheck::Verdict::Fit, {}};
}

}  // namespace

StoreFileCheck CheckStoreFile(const fs::path& file) {
    // lstat describes a link rather than its target, so where the link leads is settled before
    // stat follows it.
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0) return NothingOrUnreadable(errno);
    if (S_ISLNK(link.st_mode)) {
        if (StoreFileCheck leads = CheckLink(file); leads.refused()) return leads;
    }
    struct stat target {};
    if (::stat(file.c_str(), &target) != 0) return NothingOrUnreadable(errno);  // a link to nothing yet, within the folder
    if (!S_ISREG(target.st_mode)) return Refuse(KindOf(target.st_mode));
    return {StoreFileCheck::Verdict::Fit, {}};
}

StoreFileRead ReadStoreFile(const fs::path& file, std::uintmax_t maxBytes) {
    StoreFileRead read;
    // Assigns the verdict and refusal only; the cast leaves the derived part, the bytes, alone.
    static_cast<StoreFileCheck&>(read) = CheckStoreFile(file);
    if (!read.fit()) return read;
    const auto refuse = [&](std::string why) {
        static_cast<StoreFileCheck&>(read) = Refuse(std::move(why));
        read.bytes.clear();
        return read;
    };
    // Non-blocking, so that a pipe put there since the check cannot hang the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse("unreadable: " + std::generic_category().message(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refuse(KindOf(opened.st_mode));
    }
    const auto tooLarge = fmt::format("larger than {} bytes", maxBytes);
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
        ::close(fd);
        return refuse(tooLarge);
    }
    // Up to one byte past the limit: a file that grew since the fstat is still caught.
    read.bytes.resize(static_cast<size_t>(opened.st_size) + 1);
    size_t got = 0;
    while (true) {
        // A full buffer means there may be more to read. It grows to at most one byte over the
        // limit: with a limit of 10, a file that has grown to 12 stops at 11 bytes and is refused,
        // while one of exactly 10 leaves a spare byte and ends on a read of 0.
        if (got == read.bytes.size()) {
            if (got > maxBytes) break;
            read.bytes.resize(std::min<std::uintmax_t>(got * 2 + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, read.bytes.data() + got, read.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before the close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            return refuse("unreadable: " + std::generic_category().message(error));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return refuse(tooLarge);
    // Cuts off the spare byte and whatever a file that shrank did not fill.
    read.bytes.resize(got);
    return read;
}

}  // namespace kw
