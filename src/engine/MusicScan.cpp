#include "engine/MusicScan.h"

#include <cctype>
#include <string_view>

namespace kw {

namespace fs = std::filesystem;

namespace {

// Deeper than any music library; bounds the walk should a bind mount loop.
constexpr int kMaxDepth = 32;

// The end of the whole path is the end of the file name.
bool HasMp3Name(const fs::path& file) {
    constexpr std::string_view kExtension = ".mp3";
    const std::string_view path = file.native();
    if (path.size() < kExtension.size()) return false;
    const std::string_view tail = path.substr(path.size() - kExtension.size());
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
        const size_t innermost = open_.size() - 1;
        if (open_[innermost].next == fs::directory_iterator{}) {
            open_.pop_back();
            continue;
        }
        // Visiting may open a folder below, pushed after this one: room for it
        // now keeps this folder's iterator, and the entry it shows, in place.
        open_.reserve(open_.size() + 1);
        Visit(*open_[innermost].next, open_[innermost].depth);
        std::error_code ec;
        open_[innermost].next.increment(ec);
        // A folder removed or unreadable mid-walk: give up on the rest of it only.
        if (ec) open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(innermost));
    }
}

void MusicScan::Visit(const fs::directory_entry& entry, int depth) {
    // The entry's type comes with the listing; only a link needs a look at its
    // target, and only to see whether it is a file: links to folders stay unfollowed.
    std::error_code ec;
    const bool link = entry.is_symlink(ec);
    if (ec) return;
    if (!link && entry.is_directory(ec)) {
        if (depth + 1 < kMaxDepth) Open(entry.path(), depth + 1);
        return;
    }
    if (!ec && HasMp3Name(entry.path()) && entry.is_regular_file(ec)) found_.push_back(entry.path());
}

std::vector<fs::path> MusicScan::TakeFound() {
    std::vector<fs::path> found;
    found.swap(found_);
    return found;
}

}  // namespace kw
