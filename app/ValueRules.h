#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// One rule for the values that name a level, a file or folder, or a channel,
// wherever they are given: the command line and the script reader both ask here.

// A level the game has: 1 to LevelConstants::kLevelCount.
bool IsLevelNumber(long long number);
// What a level must be, as an error line says it: "a level from 1 to 10".
std::string LevelsWanted();

// Where the first control character of `text` is (C0, DEL, C1, a line or
// paragraph separator), leaving out those in `allowed`. Bytes that are not
// UTF-8 are passed over: a file name may hold any.
std::optional<std::size_t> FirstControlCharacter(std::string_view text, std::u32string_view allowed = {});
// Why `name` cannot name a file, a folder or a channel, as the end of an error
// line ("holds a line break or another control character"); empty when it can.
std::string NameFault(std::string_view name);

}  // namespace kw
