/*
 * Reads a whole play script into memory from a file or standard input, up to a fixed size. A
 * caller must look at `error` before `text`, which stays filled when a script is refused as too
 * large.
 */
#include "ScriptFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "Script.h"
#include "platform/Utf8.h"

namespace kw {

namespace {

constexpr std::size_t kQuotedPathChars = 200;

}  // namespace

ScriptFile ReadScriptFile(const std::string& path) {
    ScriptFile read;
    const std::string quoted = QuotedText(path, kQuotedPathChars);
    std::error_code ec;
    // With the error code a missing path does not throw: it counts as no folder, and the open
    // below reports it.
    if (path != "-" && std::filesystem::is_directory(path, ec)) {
        read.error = fmt::format("the script {} is a folder, not a file", quoted);
        return read;
    }
    std::ifstream file;
    if (path != "-") file.open(path, std::ios::binary);
    std::istream& in = path == "-" ? std::cin : file;
    if (path != "-" && !file) {
        read.error = fmt::format("cannot read the script {}", quoted);
        return read;
    }
    // One byte past the bound tells a script that is too large from one that just fits.
    read.text.resize(script_bounds::kLargestFileBytes + 1);
    in.read(read.text.data(), static_cast<std::streamsize>(read.text.size()));
    read.text.resize(static_cast<std::size_t>(in.gcount()));
    // A script shorter than the buffer sets the end and fail bits, which is normal here: only
    // `bad` means a read error.
    if (in.bad()) read.error = fmt::format("cannot read the script {}", quoted);
    else if (read.text.size() > script_bounds::kLargestFileBytes)
        read.error = fmt::format("the script {} is larger than {} bytes", quoted, script_bounds::kLargestFileBytes);
    return read;
}

}  // namespace kw
