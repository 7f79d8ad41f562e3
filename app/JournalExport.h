#pragma once
#include <filesystem>
#include <string>

namespace kw {

// --export-journal: writes the journal in `dataDir` as CSV to `target` ("-":
// standard output), changing nothing in the data folder. A folder with no
// journal yet gives the header alone. The target must be a regular file or a
// new name, and none of the game's own files (by identity: no name, hard
// link or symbolic link leads onto one); the export goes to a new file
// renamed into place, so one that fails leaves an earlier one whole. The exit
// status: 0, or 1 with a line on standard error when the journal or the
// target cannot be used.
int ExportJournal(const std::filesystem::path& dataDir, const std::string& target);

}  // namespace kw
