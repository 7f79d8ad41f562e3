/*
 * Finds a text resource below the root folder and returns its bytes unchanged.
 */
#include "engine/Resources.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace kw {

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const std::filesystem::path base = root_ / std::filesystem::path(path);
    // The suffix is appended, not substituted: "a.b" tries "a.b.txt" first, then "a.b".
    for (const auto& candidate : {std::filesystem::path(base.string() + ".txt"), base}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        std::ifstream in(candidate, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A read error skips the remaining candidate and ends in the same log line as a missing
        // file.
        if (in.bad()) break;
        return text.str();
    }
    log_.Write(fmt::format("Resource \"{}\" not found under {}", path, root_.string()));
    return std::nullopt;
}

}  // namespace kw
