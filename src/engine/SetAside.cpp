#include "engine/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>

namespace kw {

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view kind) {
    const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    for (int n = 0; n < 1000; ++n) {
        const std::filesystem::path aside =
            file.string() + fmt::format(".{}-{}{}", kind, stamp, n ? fmt::format("-{}", n) : "");
        // RENAME_NOREPLACE: a name taken meanwhile fails the move instead of losing that copy.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        const int error = errno;
        // A file system without that flag: check first, which only a racing process defeats.
        if (error == EINVAL && !std::filesystem::exists(std::filesystem::symlink_status(aside)))
            return ::rename(file.c_str(), aside.c_str()) == 0 ? std::optional(aside) : std::nullopt;
        if (error != EEXIST && error != EINVAL) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kw
