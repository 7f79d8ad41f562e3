#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace kw {

// Moves a store's bad file out of the way, beside it, as
// "<name>.<kind>-<unix seconds>" (then "-1", "-2", ... when taken), for the
// player or a developer to look at later. Never replaces an earlier copy, even
// when another process sets one aside in the same second. Works on whatever is
// there: a file, a folder, a pipe or a link (the link itself moves). The new
// path, or none when the move failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view kind);

}  // namespace kw
