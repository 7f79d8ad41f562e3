#include <gtest/gtest.h>

#include "state/GameConstants.h"

namespace kw {
namespace {

// Every field set to the opposite of what either reset writes, so a reset that
// forgets or oversteps a field shows.
void SetEveryField() {
    GameConstants::isGameOver = true;
    GameConstants::isGamePause = true;
    GameConstants::isGameStarted = true;
    GameConstants::isSound = false;
    GameConstants::levelNo = 7;
    GameConstants::carNo = 3;
    GameConstants::levelComplete = true;
    GameConstants::timeup = true;
    GameConstants::goingToLevelSelection = true;
}

class GameConstantsResetTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameConstants::isGameOver = GameConstants::isGamePause = GameConstants::isGameStarted = false;
        GameConstants::isSound = true;
        GameConstants::levelNo = GameConstants::carNo = 1;
        GameConstants::levelComplete = GameConstants::timeup = GameConstants::goingToLevelSelection = false;
    }
};

TEST_F(GameConstantsResetTest, ResetAllStaticEndsTheRunButKeepsStartedSoundAndMenuFlag) {
    SetEveryField();
    GameConstants::ResetAllStatic();
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::timeup);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_FALSE(GameConstants::isSound);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
}

TEST_F(GameConstantsResetTest, ResetAllStatic2ClearsTheLevelButKeepsLevelCarSoundAndMenuFlag) {
    SetEveryField();
    GameConstants::ResetAllStatic2();
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::timeup);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_EQ(GameConstants::levelNo, 7);
    EXPECT_EQ(GameConstants::carNo, 3);
    EXPECT_FALSE(GameConstants::isSound);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
}

}  // namespace
}  // namespace kw
