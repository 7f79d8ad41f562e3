#pragma once
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace kw {

// Searches a folder tree for files named "*.mp3" (any letter case) a little at
// a time, so a game can run it between frames without stalling one. Folders are
// walked depth first in the order the file system lists them. Links to folders
// are never followed (no loops); folders that cannot be read, or that vanish
// during the scan, are skipped and the rest of the tree is still searched.
class MusicScan {
public:
    // Asked before each folder is opened; an error skips the folder as if it
    // could not be read (tests run as root, where permissions never refuse).
    using FolderCheck = std::function<std::error_code(const std::filesystem::path& folder)>;

    explicit MusicScan(const std::filesystem::path& root, FolderCheck check = {});
    // A copy would share the open folders with the original.
    MusicScan(const MusicScan&) = delete;
    MusicScan& operator=(const MusicScan&) = delete;
    MusicScan(MusicScan&&) = default;
    MusicScan& operator=(MusicScan&&) = default;

    // Handles up to `entryBudget` directory entries (opening a folder counts as
    // one) and returns. 64 entries take about 0.3 ms on a local disk.
    void Step(int entryBudget);
    bool finished() const { return open_.empty(); }

    // The files found since the previous call, in the order they were found.
    std::vector<std::filesystem::path> TakeFound();

private:
    struct OpenFolder {
        std::filesystem::directory_iterator next;
        int depth = 0;
    };

    void Open(const std::filesystem::path& folder, int depth);
    void Visit(const std::filesystem::directory_entry& entry, int depth);

    FolderCheck check_;
    std::vector<OpenFolder> open_;  // the folders being walked, innermost last
    std::vector<std::filesystem::path> found_;
};

}  // namespace kw
