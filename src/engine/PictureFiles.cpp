/*
 * Creates files that appear whole or not at all, and matches, lists and removes files in a folder.
 * A write fills a hidden temp file, syncs and closes it, then hard-links it to the first free
 * name; the temp name is removed whether or not that worked. Because a link fails on a taken name,
 * it claims the name and spares the existing file in one step. The identity returned with a
 * written file is what RemoveFileIfSame compares later. PartFileWriter takes apart the names
 * CreateTemp builds, so the two must change together.
 */
#include "engine/PictureFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/StaleTemps.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

NewFileResult Failure(std::string error) { return {NewFileStatus::Failed, std::move(error)}; }

// One write may take fewer bytes than asked: if 4 of 10 go through, the loop goes on with the
// other 6. An interrupted call is repeated, and a write of nothing counts as failure so the loop
// cannot spin.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// Makes the new name itself last through a crash. Errors are ignored, as the file is already in
// place by then.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temp file no other writer (thread or process) can be using: a name of its
// own, created exclusively. The leading dot keeps it out of name patterns.
int CreateTemp(const fs::path& path, fs::path& temp) {
    // The process id in the name keeps processes apart and this counter keeps threads apart:
    // "a.png" may become ".a.png.12-0.part", then ".a.png.12-1.part".
    static std::atomic<unsigned> sequence{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path.parent_path() /
               fmt::format(".{}.{}-{}.part", path.filename().string(), ::getpid(), sequence.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; on other errors the caller finds the reason in
        // errno.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool WriteParts(int fd, std::initializer_list<std::span<const std::uint8_t>> parts) {
    return std::all_of(parts.begin(), parts.end(), [fd](auto part) { return WriteAll(fd, part); });
}

// Calls `visit` with each regular file directly in `folder`; read errors end the listing quietly.
template <typename Visit>
void ForEachRegularFile(const fs::path& folder, Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry whose type cannot be read is skipped; its error is kept apart from `ec` so the
        // listing goes on.
        std::error_code statusError;
        if (it->is_regular_file(statusError)) visit(it->path());
    }
}

}  // namespace

NewFileResult WriteNewFileUnderFreeName(const std::function<fs::path(int)>& nameFor, int tries,
                                        std::initializer_list<std::span<const std::uint8_t>> parts) {
    const fs::path first = nameFor(0);
    fs::path temp;
    const int fd = CreateTemp(first, temp);
    if (fd < 0) {
        // Copied at once, since building the message may change errno.
        const int error = errno;
        return Failure(fmt::format("cannot create a file in {}: {}", first.parent_path().string(), Reason(error)));
    }

    // The data must be on disk before the name is, or a crash could leave a
    // complete-looking name over missing bytes.
    struct stat info {};
    // The look at the file comes after the last write, so size and time are final. Linking keeps
    // the inode and the write time, so the identity also holds under the new name.
    const bool written = WriteParts(fd, parts) && ::fsync(fd) == 0 && ::fstat(fd, &info) == 0;
    // Kept before close, which may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = !written ? writeError : errno;
        ::unlink(temp.c_str());
        return Failure(fmt::format("cannot write {}: {}", first.string(), Reason(error)));
    }

    // Stands as the answer if every try finds its name taken.
    NewFileResult result{NewFileStatus::Exists, fmt::format("{} exists", first.string())};
    for (int attempt = 0; attempt < tries; ++attempt) {
        const fs::path name = attempt == 0 ? first : nameFor(attempt);
        if (::link(temp.c_str(), name.c_str()) == 0) {
            result = {NewFileStatus::Written, {}, name, IdentityOf(info)};
            break;
        }
        // An error other than a taken name ends the search, with no further names tried.
        if (errno != EEXIST) {
            result = Failure(fmt::format("cannot name {}: {}", name.string(), Reason(errno)));
            break;
        }
    }
    ::unlink(temp.c_str());
    if (result.written()) SyncFolder(result.path.parent_path());
    return result;
}

NewFileResult WriteNewFile(const fs::path& path, std::initializer_list<std::span<const std::uint8_t>> parts) {
    return WriteNewFileUnderFreeName([&path](int) { return path; }, 1, parts);
}

bool RemoveFileIfSame(const fs::path& path, const FileIdentity& identity) {
    // Between the look and the unlink the name could still be swapped; only
    // the process holding the data folder's lock writes there, so none does.
    struct stat info {};
    // lstat does not follow a symbolic link, so a link put at this path is compared as itself, not
    // as its target.
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (IdentityOf(info) != identity) return false;
    return ::unlink(path.c_str()) == 0;
}

std::optional<long> PartFileWriter(std::string_view fileName) {
    constexpr std::string_view kEnd = ".part";
    if (!fileName.starts_with('.') || !fileName.ends_with(kEnd)) return std::nullopt;
    const std::string_view middle = fileName.substr(0, fileName.size() - kEnd.size());
    const size_t dot = middle.rfind('.');
    // Here the dot must be the one before the writer's part: ".a.12-0.part" leaves ".a.12-0" and
    // passes on "12-0", while ".12-0.part" has only its leading dot and is turned down.
    if (dot == 0 || dot == std::string_view::npos) return std::nullopt;
    return TempWriterIn(middle.substr(dot + 1));
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Greedy match that, on a mismatch, lets the last star swallow one more
    // character and tries again from there.
    size_t n = 0, p = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // For "aab" against "*ab", the second "a" fails to match "b"; the star then takes the
            // first "a" and the rest matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Anything but stars left over means the name ended too soon, as "ab" does against "abc".
    return p == pattern.size();
}

int CountFilesMatching(const fs::path& folder, std::string_view pattern) {
    int count = 0;
    ForEachRegularFile(folder, [&](const fs::path& file) {
        if (MatchesWildcard(file.filename().string(), pattern)) ++count;
    });
    return count;
}

std::vector<fs::path> ListFilesByName(const fs::path& folder) {
    std::vector<fs::path> files;
    ForEachRegularFile(folder, [&](const fs::path& file) { files.push_back(file); });
    // A directory is listed in no particular order, hence the sort.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

}  // namespace kw
