#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

enum class NewFileStatus { Written, Exists, Failed };

// Which file a name leads to: a file removed and made again under the same
// name is another file. The inode alone does not tell, as a file system
// hands a freed inode number to the next new file; its size and the time of
// its last write tell them apart.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct NewFileResult {
    NewFileStatus status = NewFileStatus::Failed;
    std::string error;            // why the file was not written; empty when it was
    std::filesystem::path path{};  // the name it was given, when written
    FileIdentity identity{};       // the file written, when written

    bool written() const { return status == NewFileStatus::Written; }
};

// Writes `parts`, one after the other, into a new file at `path`. No reader ever
// sees a part-written file and an existing file is never replaced: the bytes go
// to a hidden temp name in the same folder, which is then hard-linked to `path`.
// If `path` exists the result is Exists, so the caller can step to another name.
// On any failure (folder missing or unwritable, disk full) nothing is left
// behind. Safe to call from several threads at once, each with its own bytes.
NewFileResult WriteNewFile(const std::filesystem::path& path,
                           std::initializer_list<std::span<const std::uint8_t>> parts);

// The same, for a file that may take any of several names: the bytes are
// written once and linked to `nameFor(0)`, else `nameFor(1)`, and so on, the
// first that no one holds (another thread or process may take a name between
// any look and the link; the link alone decides). Exists when all `tries`
// names are taken.
NewFileResult WriteNewFileUnderFreeName(const std::function<std::filesystem::path(int)>& nameFor, int tries,
                                        std::initializer_list<std::span<const std::uint8_t>> parts);

// Removes `path` only while it is still the file `identity` names, so that a
// name another process has taken since is left alone. False when it was not
// removed (gone, another file, or an error).
bool RemoveFileIfSame(const std::filesystem::path& path, const FileIdentity& identity);

// The process id of the writer of `fileName` when it is one of WriteNewFile's
// temp files (".<name>.<pid>-<n>.part"), none otherwise.
std::optional<long> PartFileWriter(std::string_view fileName);

// Whether `name` matches `pattern`, where '*' stands for any run of characters
// (none included) and every other character for itself. Iterative, so a long
// name cannot exhaust the stack.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The number of regular files directly in `folder` (not below) whose names match
// `pattern`; 0 if the folder cannot be read.
int CountFilesMatching(const std::filesystem::path& folder, std::string_view pattern);

// The regular files directly in `folder`, in name order; empty if it cannot be read.
std::vector<std::filesystem::path> ListFilesByName(const std::filesystem::path& folder);

}  // namespace kw
