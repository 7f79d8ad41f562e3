#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace kw {

// Reads the writer's process id from the name of one of the game's own temp
// files; none for every other name.
using TempWriterOf = std::function<std::optional<long>(std::string_view fileName)>;

// A temp file this old is left over whoever wrote it: a save takes milliseconds.
inline constexpr std::chrono::hours kStaleTempAge{1};

// Removes the temp files in `folder` (not below) that saves killed mid-write
// left behind: regular files that `writerOf` names, whose writer process is
// gone or that are older than kStaleTempAge. A live writer's file is left
// alone, so a second game process on the folder loses nothing. The number removed.
int RemoveStaleTemps(const std::filesystem::path& folder, const TempWriterOf& writerOf);

// The writer's process id in the numbering of the game's temp files: `text`
// is "<pid>" or "<pid>-<n>", all digits; none otherwise.
std::optional<long> TempWriterIn(std::string_view text);

}  // namespace kw
