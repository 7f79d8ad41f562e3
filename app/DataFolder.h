#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/DataFolderLock.h"

namespace kw {

// Checks a --data-dir value (never empty: the command line refuses an empty
// value, which would be the current folder) and gives it as an absolute path,
// so that messages name the real place. Refuses, returning why: a name
// holding a line break or another control character (a slip of the paste,
// which would also break the log's lines), an existing file that is not a
// folder, and a path through a file. Empty when the value is sound.
std::string CheckDataDir(const std::string& given, std::filesystem::path& absolute);

// Whether `folder` holds nothing but this game's own files (or nothing, or
// is not there): the preferences and their temp and set-aside copies, the
// journal and its SQLite companions, the lock file, and the screenshots
// folder with only selfies in it. Otherwise `stranger` names the first
// entry that is not the game's.
bool HoldsOnlyGameFiles(const std::filesystem::path& folder, std::filesystem::path& stranger);

// Empties the game's data folder for --fresh-data (making it if it is not
// there) and returns its lock, held for the run. Null, with the reason in
// `error`, when it refuses: the folder holds anything that is not this
// game's own (a mistyped --data-dir must never delete a player's files), or
// another game is using it.
std::shared_ptr<DataFolderLock> EmptyDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace kw
