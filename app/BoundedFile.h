#pragma once
#include <cstddef>
#include <string>

namespace kw {

// A file's bytes as read, or why they could not be had.
struct BoundedFile {
    std::string text;
    std::string error;  // empty when read
};

// Reads the file at `path` ("-": standard input), which the errors call `what`
// ("the script", "the recording"). A folder, a file that cannot be read, and one
// over `largest` bytes are refused, whatever kind of file it is (a device gives
// no end).
BoundedFile ReadBoundedFile(const std::string& path, const std::string& what, std::size_t largest);

}  // namespace kw
