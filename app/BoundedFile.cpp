/*
 * Loads a whole file or standard input into memory under a size limit, and reports a failure as a
 * message in the result.
 */
#include "BoundedFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/Utf8.h"

namespace kw {

namespace {

constexpr std::size_t kQuotedPathChars = 200;

}  // namespace

BoundedFile ReadBoundedFile(const std::string& path, const std::string& what, std::size_t largest) {
    BoundedFile read;
    const std::string quoted = QuotedText(path, kQuotedPathChars);
    std::error_code ec;
    if (path != "-" && std::filesystem::is_directory(path, ec)) {
        read.error = fmt::format("{} {} is a folder, not a file", what, quoted);
        return read;
    }
    std::ifstream file;
    if (path != "-") file.open(path, std::ios::binary);
    std::istream& in = path == "-" ? std::cin : file;
    if (path != "-" && !file) {
        read.error = fmt::format("cannot read {} {}", what, quoted);
        return read;
    }
    // One byte past the bound tells a file that is too large from one that just fits.
    read.text.resize(largest + 1);
    in.read(read.text.data(), static_cast<std::streamsize>(read.text.size()));
    // A short read sets eofbit and failbit but not badbit, so reaching the end is no error. With
    // `largest` at 10, 11 bytes are asked for: 4 arriving give a 4-byte text, while 11 arriving
    // are refused. The text keeps its bytes even then, so `error` decides.
    read.text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) read.error = fmt::format("cannot read {} {}", what, quoted);
    else if (read.text.size() > largest) read.error = fmt::format("{} {} is larger than {} bytes", what, quoted, largest);
    return read;
}

}  // namespace kw
