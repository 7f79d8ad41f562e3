/*
 * Replaces a file as a whole: the bytes go to a new temp file in the same folder, are flushed, and
 * the temp is renamed over the target. The temp's name carries the writer's process id, which
 * AtomicTempWriter reads back from a file name.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/StaleTemps.h"

namespace kw {

namespace {
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop goes on with the rest until none is
        // left.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename changes the folder, not the file, so the folder needs its own flush to make it last.
// Failure is not reported, as the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view TempSuffix() { return ".tmp"; }

}  // namespace

// For a path ending in "save.dat", the name "save.dat.tmp123-0" matches the prefix "save.dat.tmp"
// and leaves "123-0" for TempWriterIn.
std::optional<long> AtomicTempWriter(const std::filesystem::path& path, std::string_view fileName) {
    const std::string prefix = path.filename().string() + std::string(TempSuffix());
    if (!fileName.starts_with(prefix)) return std::nullopt;
    return TempWriterIn(fileName.substr(prefix.size()));
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const std::function<void()>& beforeRename) {
    // A name of this write's own, so two writers of one file never share a temp.
    static std::atomic<unsigned> sequence{0};
    const std::filesystem::path temp =
        path.string() + std::string(TempSuffix()) + std::to_string(::getpid()) + "-" + std::to_string(sequence.fetch_add(1));
    // O_EXCL makes the open fail if the name already exists, so a leftover temp is never
    // overwritten.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return false;
    }
    if (beforeRename) beforeRename();
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace kw
