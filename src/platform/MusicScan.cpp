#include "platform/MusicScan.h"

#include <cctype>
#include <string_view>

namespace kw {

namespace fs = std::filesystem;

namespace {

// Deeper than any music library; bounds the walk should a bind mount loop.
constexpr int kMaxDepth = 32;

bool HasMp3Name(const fs::path& file) {
    const std::string name = file.filename().string();
    constexpr std::string_view kExtension = ".mp3";
    if (name.size() < kExtension.size()) return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kExtension.size());
    for (size_t i = 0; i < kExtension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i]) return false;
    return true;
}

}  // namespace

MusicScan::MusicScan(const fs::path& root, FolderCheck check) : check_(std::move(check)) { Open(root, 0); }

void MusicScan::Open(const fs::path& folder, int depth) {
    std::error_code ec = check_ ? check_(folder) : std::error_code{};
    if (ec) return;
    fs::directory_iterator next(folder, ec);
    if (!ec) open_.push_back({std::move(next), depth});
}

void MusicScan::Step(int entryBudget) {
    for (int work = 0; work < entryBudget && !open_.empty(); ++work) {
        OpenFolder& innermost = open_.back();
        if (innermost.next == fs::directory_iterator{}) {
            open_.pop_back();
            continue;
        }
        const fs::directory_entry entry = *innermost.next;
        const int depth = innermost.depth;
        std::error_code ec;
        innermost.next.increment(ec);
        // A folder removed or unreadable mid-walk: give up on the rest of it only.
        if (ec) open_.pop_back();
        Visit(entry, depth);
    }
}

void MusicScan::Visit(const fs::directory_entry& entry, int depth) {
    std::error_code ec;
    // The entry itself, not what a link points at: links to folders stay unfollowed.
    const fs::file_status own = entry.symlink_status(ec);
    if (ec) return;
    if (fs::is_directory(own)) {
        if (depth + 1 < kMaxDepth) Open(entry.path(), depth + 1);
        return;
    }
    if (!HasMp3Name(entry.path())) return;
    const bool isFile = fs::is_regular_file(own) || (fs::is_symlink(own) && fs::is_regular_file(entry.status(ec)));
    if (isFile) found_.push_back(entry.path());
}

std::vector<fs::path> MusicScan::TakeFound() {
    std::vector<fs::path> found;
    found.swap(found_);
    return found;
}

}  // namespace kw
