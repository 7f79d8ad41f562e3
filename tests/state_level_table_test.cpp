/*
 * Holds the level tables, the clamping of level numbers and the shared level manager to their
 * expected contents. The table tests read through LevelConstants::At, which takes a level counted
 * from 1, and compare the result with literals, with another level's row or with the array indexed
 * from 0. GameConstants::levelNo and the manager are process-wide, so the tests that use them
 * write the values they need before they read them.
 */
#include <gtest/gtest.h>

#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/LevelsChangeManager.h"

namespace kw {
namespace {

// One expected row. The rows below are filled by position, so the order of these fields has to
// match the order of the numbers there.
struct LevelNumbers {
    int level, reward, seconds, count;
};

TEST(LevelConstantsTest, EveryLevelHasItsRewardTimeAndTarget) {
    // Rewards are 500 times the level and only levels 5 and 10 get 120 seconds, but the counts
    // follow no formula, so each row is written out.
    const LevelNumbers rows[] = {
        {1, 500, 60, 30},   {2, 1000, 60, 30}, {3, 1500, 60, 32}, {4, 2000, 60, 32},  {5, 2500, 120, 30},
        {6, 3000, 60, 20},  {7, 3500, 60, 35}, {8, 4000, 60, 35}, {9, 4500, 60, 36}, {10, 5000, 120, 40},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(LevelConstants::At(LevelConstants::levelReward, r.level), r.reward);
        EXPECT_EQ(LevelConstants::At(LevelConstants::levelTime, r.level), r.seconds);
        EXPECT_EQ(LevelConstants::At(LevelConstants::totalCount, r.level), r.count);
    }
}

TEST(LevelConstantsTest, TextsAreStoredLetterForLetterWithTheirBlanks) {
    using LC = LevelConstants;
    // Level 5 ends in a blank and level 10 does not; the comparison is exact, so trimming either
    // text fails here.
    EXPECT_EQ(LC::At(LC::levelObjective, 5), "Make Fitness A Habit.  perform bicep workout sets 30 times ");
    EXPECT_EQ(LC::At(LC::levelObjective, 10), "Make Fitness A Habit.  perform bicep workout sets 40 times");
    EXPECT_EQ(LC::At(LC::levelObjective, 4), "Embrace strength training. pick the right weight.Start Situp workout 32 times");
    EXPECT_EQ(LC::At(LC::levelObjective_ZH, 3), "进行游泳训练，它将有助于燃烧脂肪，变得更强壮、更健康！");
    EXPECT_EQ(LC::At(LC::ShortObjective, 4), "SitUp");
    EXPECT_EQ(LC::At(LC::ShortObjective_ZH, 5), "肱二头肌");
    EXPECT_EQ(LC::At(LC::exerciseObjective, 3), "Dont give up! only 12 squat sets remaining");
    EXPECT_EQ(LC::At(LC::exerciseObjective_ZH, 6), "要么放弃，要么站起来，加油！");
}

TEST(LevelConstantsTest, LaterLevelsRepeatTheEncouragementOfLevelsOneTwoThreeAndFive) {
    using LC = LevelConstants;
    // Each pair is {later, earlier}. Levels 4 and 6 are in no pair, so their texts are free to
    // differ.
    const int pairs[][2] = {{7, 1}, {8, 2}, {9, 3}, {10, 5}};
    for (const auto& [later, earlier] : pairs) {
        SCOPED_TRACE(later);
        EXPECT_EQ(LC::At(LC::exerciseObjective, later), LC::At(LC::exerciseObjective, earlier));
        EXPECT_EQ(LC::At(LC::exerciseObjective_ZH, later), LC::At(LC::exerciseObjective_ZH, earlier));
    }
}

TEST(LevelConstantsTest, ShortNamesAreShortAndEveryTextIsFilled) {
    using LC = LevelConstants;
    for (int level = 1; level <= LC::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        // Short names sit in a small label: no sentence belongs there.
        EXPECT_LE(LC::At(LC::ShortObjective, level).size(), 12u);
        // size() counts bytes, and in UTF-8 each of these Chinese characters takes three. The
        // limit is therefore four characters, which the level 5 name, 肱二头肌, fills exactly.
        EXPECT_LE(LC::At(LC::ShortObjective_ZH, level).size(), 12u);
        for (const auto* table : {&LC::levelObjective, &LC::levelObjective_ZH, &LC::ShortObjective,
                                  &LC::ShortObjective_ZH, &LC::exerciseObjective, &LC::exerciseObjective_ZH})
            EXPECT_FALSE(LC::At(*table, level).empty());
    }
}

TEST(LevelConstantsTest, LevelNumbersOutsideTheTableReadTheNearestRow) {
    using LC = LevelConstants;
    // Each pair is {asked, read}: numbers below 1 read row 1, numbers above 10 read row 10, and
    // the two ends read themselves.
    const int cases[][2] = {{0, 1}, {-5, 1}, {11, 10}, {1000, 10}, {1, 1}, {10, 10}};
    for (const auto& [asked, read] : cases) {
        SCOPED_TRACE(asked);
        GameConstants::levelNo = asked;
        EXPECT_EQ(GameConstants::PlayingLevel(), read);
        // The array starts at 0, so asking for 11 must give row 10, which is element 9.
        EXPECT_EQ(LC::At(LC::levelReward, asked), LC::levelReward[static_cast<size_t>(read - 1)]);
        EXPECT_EQ(LC::At(LC::levelObjective, asked), LC::levelObjective[static_cast<size_t>(read - 1)]);
    }
}

TEST(LevelsChangeManagerTest, BothNamesReferToTheOneObject) {
    EXPECT_EQ(&LevelsChangeManager::instance, &LevelsChangeManager::Instance);
    LevelsChangeManager::Instance.index = 4;
    EXPECT_EQ(LevelsChangeManager::instance.index, 4);
    // Assignment replaces the contents and keeps the object, so the other name sees the defaults
    // too.
    LevelsChangeManager::Instance = LevelsChangeManager{};
    EXPECT_FALSE(LevelsChangeManager::instance.isLevel);
    EXPECT_EQ(LevelsChangeManager::instance.index, -1);
}

}  // namespace
}  // namespace kw
