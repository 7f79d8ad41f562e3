#include "JournalExport.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <utility>
#include <vector>

#include "journal/JournalStore.h"
#include "journal/JournalSystem.h"
#include "engine/Utf8.h"

namespace kw {

namespace {

namespace fs = std::filesystem;

// Returns the failing exit status, so a caller can report and leave in one statement.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "kettlewick: %s\n", why.c_str());
    return 1;
}

std::string Named(const std::string& target) { return QuotedText(target, 200); }

// The game's own files by identity (device and inode), so that no name, hard
// link or symbolic link leads an export onto one of them: everything in the
// data folder and its screenshots folder.
std::vector<std::pair<dev_t, ino_t>> GameFileIds(const fs::path& dataDir) {
    std::vector<std::pair<dev_t, ino_t>> ids;
    for (const fs::path& folder : {dataDir, dataDir / "screenshots"}) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            struct stat info {};
            if (::lstat(it->path().c_str(), &info) == 0) ids.emplace_back(info.st_dev, info.st_ino);
        }
    }
    return ids;
}

// Why `target` may not be written to, or empty. `place` is where the new
// file goes: the target, or what its symbolic link points to.
std::string CheckTarget(const fs::path& dataDir, const std::string& target, fs::path& place, mode_t& mode) {
    place = target;
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return errno == ENOENT ? "" : fmt::format("cannot write {}: {}", Named(target), std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return fmt::format("will not write the journal to {}: it is not a regular file (a file, or - for standard output)",
                           Named(target));
    for (const auto& [device, inode] : GameFileIds(dataDir))
        if (device == info.st_dev && inode == info.st_ino)
            return fmt::format("will not write the journal over {}: it is one of the game's own files", Named(target));
    std::error_code ec;
    if (fs::is_symlink(target, ec)) place = fs::canonical(target, ec);
    mode = info.st_mode & 07777;
    return ec ? fmt::format("cannot write {}: {}", Named(target), ec.message()) : "";
}

bool WriteAll(int fd, const char* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A stream that hands each write straight to a file: the CSV comes in blocks
// of a megabyte, so a buffer of its own, or the whole CSV in memory first
// (71 MB over a million sets, then copied), would only add copies.
class FileWriter : public std::streambuf {
public:
    explicit FileWriter(int fd) : fd_(fd) {}

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize size) override {
        return WriteAll(fd_, bytes, static_cast<size_t>(size)) ? size : 0;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return WriteAll(fd_, &byte, 1) ? c : traits_type::eof();
    }

private:
    int fd_;
};

enum class Outcome { Written, NotRead, NotWritten };

// Writes the CSV that `write` makes to a new file beside `place` and renames
// it into place, so that an export cut short, or a journal that could not be
// read in full, leaves an earlier one whole. `error` says why it was not written.
Outcome Replace(const fs::path& place, mode_t mode, const std::function<bool(std::ostream&)>& write, std::string& error) {
    std::string temp = (place.parent_path() / ("." + place.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return Outcome::NotWritten;
    }
    FileWriter file(fd);
    std::ostream out(&file);
    const bool chmodded = ::fchmod(fd, mode) == 0;
    const bool read = chmodded && write(out);
    const bool written = chmodded && out.good() && ::fsync(fd) == 0;
    const int failure = errno;
    if (::close(fd) == 0 && read && written && ::rename(temp.c_str(), place.c_str()) == 0) return Outcome::Written;
    error = std::strerror(written ? errno : failure);
    ::unlink(temp.c_str());
    return written && !read ? Outcome::NotRead : Outcome::NotWritten;
}

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

int ExportJournal(const fs::path& dataDir, const std::string& target) {
    fs::path place;
    mode_t mode = CreationMode();
    if (target != "-")
        if (const std::string refusal = CheckTarget(dataDir, target, place, mode); !refusal.empty()) return Refuse(refusal);

    const fs::path file = dataDir / JournalSystem::kFileName;
    std::unique_ptr<JournalStore> store;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string error;
        store = JournalStore::OpenForReading(file, error);
        if (!store) return Refuse(error);
    }
    const auto writeCsv = [&](std::ostream& out) {
        return store ? store->ExportCsv(out) : bool(out << JournalStore::kCsvHeader);
    };
    constexpr char kNotRead[] = "the journal could not be read in full";
    if (target == "-") {
        // Standard output cannot be taken back: nothing goes there until the whole journal is read.
        // Read back from its buffer (so opened for reading too), not through view(), which
        // libc++ 14 (the web build's) lacks.
        std::stringstream csv;
        if (!writeCsv(csv)) return Refuse(kNotRead);
        std::cout << csv.rdbuf() << std::flush;
        return std::cout.good() ? 0 : Refuse("the journal could not be written out in full to standard output");
    }
    std::string error;
    switch (Replace(place, mode, writeCsv, error)) {
        case Outcome::Written: return 0;
        case Outcome::NotRead: return Refuse(kNotRead);
        case Outcome::NotWritten: break;
    }
    return Refuse(fmt::format("cannot write the journal to {} ({}); nothing there changed", Named(target), error));
}

}  // namespace kw
