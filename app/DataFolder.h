#pragma once
#include <filesystem>
#include <string>

namespace kw {

// Empties the game's data folder for --fresh-data (making it if it is not there).
// Refuses, with the reason in `error`, a folder that cannot be the game's own:
// the file-system root, the home folder or the current folder, or one holding them.
bool EmptyDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace kw
