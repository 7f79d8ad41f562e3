#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace kw {

// The fixed per-level data: one row per level, level n at position n - 1.
//
// Read a row through At(table, level), never with [] directly. The game passes
// GameConstants::PlayingLevel(), already within the levels; any other number
// below 1 reads level 1's row and one above 10 reads level 10's, instead of
// reading past the end.
// The jogging and swimming levels: no station to point at, a progress bar the player fills by moving.
inline constexpr int kJoggingLevel = 2;
inline constexpr int kSwimmingLevel = 3;

struct LevelConstants {
    static constexpr int kLevelCount = 10;
    template <class T>
    using Table = std::array<T, kLevelCount>;

    static const Table<std::string> levelObjective;
    static const Table<std::string> levelObjective_ZH;
    static const Table<std::string> ShortObjective;
    static const Table<std::string> ShortObjective_ZH;
    static const Table<std::string> exerciseObjective;
    static const Table<std::string> exerciseObjective_ZH;
    static const Table<int> levelReward;
    static const Table<int> levelTime;  // seconds
    static const Table<int> totalCount;

    // The position of `levelNo`'s row, kept within the table.
    static constexpr std::size_t Row(int levelNo) {
        if (levelNo < 1) return 0;
        if (levelNo > kLevelCount) return kLevelCount - 1;
        return static_cast<std::size_t>(levelNo - 1);
    }
    template <class T>
    static const T& At(const Table<T>& table, int levelNo) {
        return table[Row(levelNo)];
    }
};

}  // namespace kw
