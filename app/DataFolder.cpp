#include "DataFolder.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <system_error>

#include "ValueRules.h"
#include "journal/JournalSystem.h"
#include "engine/PictureFiles.h"
#include "engine/Utf8.h"

namespace kw {

namespace {

namespace fs = std::filesystem;

constexpr char kScreenshots[] = "screenshots";

// The game's own files directly in the data folder, by name: what it writes
// there and the temp and set-aside copies it makes beside them.
bool IsGameFileName(const std::string& name) {
    const std::string journal = JournalSystem::kFileName;
    return name.starts_with("preferences.json") || name.starts_with(journal) || name == DataFolderLock::kFileName;
}

// Selfies, and the hidden files they are written under.
bool IsSelfieFileName(const std::string& name) {
    return MatchesWildcard(name, "screen_*") || MatchesWildcard(name, ".screen_*.part");
}

bool IsRegularFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.symlink_status(ec).type() == fs::file_type::regular;
}

// Calls `visit` with each entry of `folder` until it returns false; false
// when the folder cannot be read or a visit said stop.
template <typename Visit>
bool EveryEntry(const fs::path& folder, Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec || !visit(*it)) return false;
    }
    return !ec;
}

// The screenshots folder with nothing but selfies in it. When the folder is
// there but holds something else, `stranger` names that.
bool IsScreenshotsFolder(const fs::directory_entry& entry, fs::path& stranger) {
    std::error_code ec;
    if (entry.path().filename() != kScreenshots || entry.symlink_status(ec).type() != fs::file_type::directory)
        return false;
    const bool onlySelfies = EveryEntry(entry.path(), [&stranger](const fs::directory_entry& picture) {
        if (IsRegularFile(picture) && IsSelfieFileName(picture.path().filename().string())) return true;
        stranger = picture.path();
        return false;
    });
    if (!onlySelfies && stranger.empty()) stranger = entry.path();  // unreadable
    return onlySelfies;
}

}  // namespace

std::string CheckDataDir(const std::string& given, fs::path& absolute) {
    if (const std::string fault = NameFault(given); !fault.empty())
        return fmt::format("--data-dir {} {}", QuotedText(given), fault);
    std::error_code ec;
    absolute = fs::absolute(given, ec).lexically_normal();
    if (ec) return fmt::format("--data-dir \"{}\": {}", given, ec.message());
    const fs::file_status status = fs::status(absolute, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return fmt::format("--data-dir {} is a file, not a folder", absolute.string());
    // A missing folder is made at start; a path through a file never can be.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return fmt::format("--data-dir {} cannot be a folder: {}", absolute.string(), ec.message());
    return {};
}

bool HoldsOnlyGameFiles(const fs::path& folder, fs::path& stranger) {
    stranger.clear();
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    const bool only = EveryEntry(folder, [&stranger](const fs::directory_entry& entry) {
        if (IsRegularFile(entry) && IsGameFileName(entry.path().filename().string())) return true;
        if (IsScreenshotsFolder(entry, stranger)) return true;
        if (stranger.empty()) stranger = entry.path();
        return false;
    });
    if (!only && stranger.empty()) stranger = folder;  // unreadable
    return only;
}

std::shared_ptr<DataFolderLock> EmptyDataFolder(const fs::path& folder, std::string& error) {
    fs::path stranger;
    if (!HoldsOnlyGameFiles(folder, stranger)) {
        error = stranger == folder
                    ? fmt::format("--fresh-data will not empty {}: it cannot be read", folder.string())
                    : fmt::format("--fresh-data will not empty {}: {} is not this game's (it empties only a folder "
                                  "of the game's own files)",
                                  folder.string(), stranger.string());
        return nullptr;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    auto lock = std::make_shared<DataFolderLock>(DataFolderLock::Take(folder));
    if (lock->heldElsewhere()) {
        error = fmt::format("--fresh-data will not empty {}: {}", folder.string(), lock->refusal());
        return nullptr;
    }
    // Only what was found to be the game's goes: a file put there since stays.
    std::vector<fs::path> doomed;
    EveryEntry(folder, [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        if (name == DataFolderLock::kFileName) return true;  // held: removing it would unlock the folder
        if (IsRegularFile(entry) && IsGameFileName(name)) doomed.push_back(entry.path());
        fs::path ignored;
        if (name == kScreenshots && IsScreenshotsFolder(entry, ignored)) {
            EveryEntry(entry.path(), [&doomed](const fs::directory_entry& picture) {
                if (IsSelfieFileName(picture.path().filename().string())) doomed.push_back(picture.path());
                return true;
            });
            doomed.push_back(entry.path());
        }
        return true;
    });
    for (const fs::path& path : doomed) {
        fs::remove(path, ec);
        if (ec) {
            error = fmt::format("--fresh-data could not empty {}: {}: {}", folder.string(), path.string(), ec.message());
            return nullptr;
        }
    }
    return lock;
}

}  // namespace kw
