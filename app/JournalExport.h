#pragma once
#include <filesystem>
#include <string>

namespace kw {

// --export-journal: writes the journal in `dataDir` as CSV to `target` ("-":
// standard output), changing nothing in the data folder. A folder with no
// journal yet gives the header alone. The exit status: 0, or 1 with a line on
// standard error when the journal or the target cannot be used.
int ExportJournal(const std::filesystem::path& dataDir, const std::string& target);

}  // namespace kw
