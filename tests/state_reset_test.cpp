/*
 * Checks how far each reset of the process-wide state reaches. SetEveryField first moves the
 * GameConstants fields away from their reset values; then ResetAllStatic, ResetAllStatic2 or
 * ResetRunState runs, and the fields are read back one by one. The first two leave some fields
 * alone, and the tests check those as closely as the cleared ones. ResetRunState must restore
 * everything, including singletons, settings and a value known only to this test.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "media/MediaSettings.h"
#include "menus/GameUtilities.h"
#include "engine/RunValue.h"
#include "state/GameConstants.h"
#include "state/LevelsChangeManager.h"

namespace kw {
namespace {

// Every field set to the opposite of what either reset writes, so a reset that
// forgets or oversteps a field shows.
void SetEveryField() {
    GameConstants::isGameOver = true;
    GameConstants::isGamePause = true;
    GameConstants::isGameStarted = true;
    GameConstants::isSound = false;
    // 7 differs from the 0 that ResetAllStatic writes and from the 1 that ResetRunState restores,
    // so a skipped write shows in either case.
    GameConstants::levelNo = 7;
    GameConstants::carNo = 3;
    GameConstants::levelComplete = true;
    GameConstants::timeup = true;
    GameConstants::goingToLevelSelection = true;
}

TEST(GameConstantsReset, ResetAllStaticEndsTheRunButKeepsStartedSoundAndMenuFlag) {
    SetEveryField();
    GameConstants::ResetAllStatic();
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::timeup);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::isGamePause);
    // This reset leaves level 0, not the 1 a new process starts with.
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_FALSE(GameConstants::isSound);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
}

TEST(GameConstantsReset, ResetAllStatic2ClearsTheLevelButKeepsLevelCarSoundAndMenuFlag) {
    SetEveryField();
    GameConstants::ResetAllStatic2();
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::timeup);
    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_FALSE(GameConstants::isGameStarted);
    // Level and car keep the numbers from SetEveryField, so the same level can be played again
    // after this reset.
    EXPECT_EQ(GameConstants::levelNo, 7);
    EXPECT_EQ(GameConstants::carNo, 3);
    EXPECT_FALSE(GameConstants::isSound);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
}

// A process-wide value the reset has never heard of, the way a new one starts out.
struct Probe {
    int count = 3;
    std::string name = "start";
    // Compares both members, so the test can check the whole value against a fresh Probe at once.
    bool operator==(const Probe&) const = default;
};
// ResetRunState is never handed this object; it can reach the value only through what RunValue
// itself provides.
RunValue<Probe> probe;

TEST(RunStateReset, ReachesAValueNoResetNames) {
    probe.value = {.count = 9, .name = "changed"};
    ResetRunState();
    EXPECT_EQ(probe.value, Probe{});
}

class RunStateTest : public testing::EngineTest {};

TEST_F(RunStateTest, ResetPutsEveryProcessWideValueBackToItsStart) {
    EnsureBridge(e());
    LocalizationManager::GetInstance(e());
    // Both instances must exist before the reset, or the null checks at the end would pass without
    // proving anything.
    ASSERT_TRUE(Constant::instance);
    ASSERT_TRUE(LocalizationManager::_instance);

    SetEveryField();
    LevelsChangeManager::Instance.isLevel = true;
    LevelsChangeManager::Instance.index = 4;
    // Members not named here take their defaults. The two that are named are the ones checked
    // after the reset.
    BridgeSettings::Current() = {.isTest = true, .sChannel = "vivo"};
    MediaSettings::Current().musicRoot = "/nowhere/music";
    GameUtilities::storeAddress = "http://apps.example.cn";

    // The engine runs no scene: the bridge lives on in its persistent scene, so
    // only the reset can make the instance read null.
    ResetRunState();

    EXPECT_FALSE(GameConstants::isGameOver);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_FALSE(GameConstants::isGameStarted);
    EXPECT_TRUE(GameConstants::isSound);
    // A full reset gives level 1, unlike ResetAllStatic, which gives 0.
    EXPECT_EQ(GameConstants::levelNo, 1);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(GameConstants::timeup);
    EXPECT_FALSE(GameConstants::goingToLevelSelection);
    EXPECT_FALSE(LevelsChangeManager::instance.isLevel);
    EXPECT_EQ(LevelsChangeManager::instance.index, -1);
    EXPECT_FALSE(Constant::instance);
    EXPECT_FALSE(BridgeSettings::Current().isTest);
    EXPECT_EQ(BridgeSettings::Current().sChannel, "hw");
    EXPECT_FALSE(LocalizationManager::_instance);
    // Compared with the function's answer rather than a written path, so the test holds wherever
    // the default folder is.
    EXPECT_EQ(MediaSettings::Current().musicRoot, MediaSettings::DefaultMusicRoot());
    EXPECT_EQ(GameUtilities::storeAddress, "https://play.google.com");
}

}  // namespace
}  // namespace kw
