#pragma once
#include <string>

namespace kw {

// A script's text as read from its file, or why it could not be had.
struct ScriptFile {
    std::string text;
    std::string error;  // empty when read
};

// Reads the script at `path` ("-": standard input). A folder, a file that cannot
// be read, and one over script_bounds::kLargestFileBytes are refused, whatever
// kind of file it is (a device gives no end).
ScriptFile ReadScriptFile(const std::string& path);

}  // namespace kw
