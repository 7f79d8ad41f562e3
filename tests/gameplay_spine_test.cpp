/*
 * Plays the GamePlay scene as a player would, through saved preferences, button clicks and
 * simulated time, and reads the outcome back from scene objects, texts, preferences and static
 * state. Start writes the preferences before it loads the level, because the way a level opens
 * depends on them. Levels count from 1 while scene objects and text tables count from 0, so level
 * 4 is row 3. GameConstants and LevelsChangeManager::Instance are static and outlive a scene load,
 * which the restart and hand-over tests rely on. Delayed effects are checked just before and just
 * after they fall due.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "outcome/GameOverScript.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Text.h"
#include "state/LevelConstants.h"

namespace kw::testing {
namespace {

// The helpers look their objects up again on each call. A restart or hand-over replaces the scene,
// so a reference kept from before it would name an object of the old scene.
class GamePlayTest : public GameTest {
protected:
    // The gym on `level`, for a member who has filled in the form.
    void Start(int level, const std::string& lang = "en", int playerInfo = 1) {
        // Both preferences must be in place before StartLevel: the scene picks its texts and its
        // opening by them while it sets itself up.
        SetPref("lang", lang);
        SetPref("PlayerInfo", playerInfo);
        StartLevel(level);
    }
    // Dereferenced without a check, so the GamePlay scene must be loaded first; the same holds for
    // result().
    GamePlayScript& gamePlay() { return *Live<GamePlayScript>(); }
    GameOverScript& result() { return *Live<GameOverScript>(); }
    // The index of the one level object shown, -1 when none or several are.
    int ShownLevel() {
        // A second active object ends the search with -1, so a level that leaves another one's
        // object on cannot pass as the lower index. With objects 2 and 3 both on, shown becomes 2
        // and the loop returns -1 at 3.
        int shown = -1;
        for (int i = 0; i < 10; ++i) {
            if (!Active("LevelsObject[" + std::to_string(i) + "]")) continue;
            if (shown != -1) return -1;
            shown = i;
        }
        return shown;
    }
    glm::vec3 PlayerAt() { return Find("currentPlayer")->transform().position(); }
    glm::vec3 SpawnAt(int index) { return Find("LevelSpawnPoint[" + std::to_string(index) + "]")->transform().position(); }
    // The fill is the first child of the bar object, and its amount runs from 0 for empty to 1 for
    // full.
    Image& BarFill() { return *Find("exericesFilBar")->transform().GetChild(0)->gameObject().GetComponent<Image>(); }
    int Cash() { return IntPref("cash"); }
};

// ---- The start of a level ------------------------------------------------

class LevelStartTest : public GamePlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelStartTest, ShowsTheLevelPlacesThePlayerAndFillsItsTexts) {
    const int level = GetParam();
    Start(level);
    // The row serves as index for the level object, the spawn point and the text tables alike.
    const int row = level - 1;
    EXPECT_EQ(ShownLevel(), row);
    // Compared exactly: the player must stand on the spawn point itself, not merely near it.
    EXPECT_EQ(PlayerAt(), SpawnAt(row));
    EXPECT_EQ(Text("level_Text"), std::to_string(level));
    EXPECT_EQ(Text("objective_Text"), LevelConstants::levelObjective[row]);
    EXPECT_EQ(Text("pause_Text"), LevelConstants::levelObjective[row]);
    EXPECT_EQ(Text("ShortText"), LevelConstants::ShortObjective[row]);
    EXPECT_TRUE(GameConstants::isGameStarted);
    EXPECT_FALSE(Active("pauseDialog_UI"));
    // Every level opens on its objective; all but the first with the in-play canvas hidden.
    EXPECT_TRUE(Active("objective_UI"));
    EXPECT_EQ(Active("canvas_UI"), level == 1);
    // Until the objective's OK there is no destination, so no pointer shows.
    EXPECT_FALSE(Find("DestinationImage")->activeSelf());
    EXPECT_FALSE(Find("arrowImage")->activeSelf());
    // The third level is the swim, and the one level that switches the cone off.
    EXPECT_EQ(Find("swimmingCone")->activeSelf(), level != 3);
    // The sixth level is the last with a next level button.
    EXPECT_EQ(Find("nextMenu_Button")->activeSelf(), level != 6);
}

// The end of Range is exclusive, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartTest, ::testing::Range(1, 11));

// Only the codes "en" and "zh" select a text table. The match is case-sensitive, so "EN" counts as
// an unknown language and leaves the scene's own texts standing.
TEST_F(GamePlayTest, TextsFollowTheSavedLanguageAndOtherwiseKeepTheScenes) {
    struct Case {
        const char* lang;
        std::string objective, shortName;
    };
    const int row = 4;  // level 5
    Start(row + 1, "fr");  // a language with no texts of its own: the scene's show
    // Copied out as strings, because the loads below replace the scene these texts are read from.
    const std::string sceneObjective = *Text("objective_Text");
    const std::string sceneShort = *Text("ShortText");
    const Case cases[] = {
        {"zh", LevelConstants::levelObjective_ZH[row], LevelConstants::ShortObjective_ZH[row]},
        {"en", LevelConstants::levelObjective[row], LevelConstants::ShortObjective[row]},
        {"fr", sceneObjective, sceneShort},
        {"", sceneObjective, sceneShort},
        {"EN", sceneObjective, sceneShort},
    };
    // Each case loads the level anew, so the texts that the zh and en cases put in place are gone
    // before the fallback cases look for the scene's own.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("lang \"") + c.lang + "\"");
        Start(row + 1, c.lang);
        EXPECT_EQ(Text("objective_Text"), c.objective);
        EXPECT_EQ(Text("pause_Text"), c.objective);
        EXPECT_EQ(Text("ShortText"), c.shortName);
    }
    // Keeps the fallback cases meaningful: if the scene's text equalled the English table's, they
    // would pass even when English had been applied by mistake.
    EXPECT_NE(sceneObjective, LevelConstants::levelObjective[row]);
}

TEST_F(GamePlayTest, TheFirstLevelSendsANewMemberToTheOwnersTableFirst) {
    // PlayerInfo 0 marks a new member, who gets the owner's table and neither the first exercise
    // nor the objective. Any other value tried here, 7 as well as 1, counts as a form already
    // filled in.
    struct Case {
        int playerInfo;
        bool table, firstExercise, objective;
    };
    for (const Case c : {Case{0, true, false, false}, Case{1, false, true, true}, Case{7, false, true, true}}) {
        SCOPED_TRACE("PlayerInfo " + std::to_string(c.playerInfo));
        Start(1, "en", c.playerInfo);
        EXPECT_EQ(Active("tableCollider"), c.table);
        EXPECT_EQ(Active("exercises[0]"), c.firstExercise);
        EXPECT_EQ(Active("objective_UI"), c.objective);
        // The in-play canvas keeps the scene's state in the first level.
        EXPECT_TRUE(Active("canvas_UI"));
    }
}

TEST_F(GamePlayTest, ALevelNumberOutsideTheTableNeverReadsPastIt) {
    struct Case {
        int levelNo, playedAs, shownRow;
    };
    // Below 1 plays level 1; past the last level shows the last level's objects and texts.
    for (const Case c : {Case{0, 1, 0}, Case{-3, 1, 0}, Case{11, 11, 9}, Case{40, 40, 9}}) {
        SCOPED_TRACE("levelNo " + std::to_string(c.levelNo));
        Start(c.levelNo);
        // A number that is too high stays in levelNo while the row is held to the last one: 11 is
        // played as 11 but shows row 9. A number below 1 is itself raised to 1.
        EXPECT_EQ(GameConstants::levelNo, c.playedAs);
        EXPECT_EQ(ShownLevel(), c.shownRow);
        EXPECT_EQ(PlayerAt(), SpawnAt(c.shownRow));
        EXPECT_EQ(Text("objective_Text"), LevelConstants::levelObjective[c.shownRow]);
        EXPECT_EQ(Text("level_Text"), std::to_string(c.shownRow + 1)) << "the level on show, not the number past it";
        // Lets the per-frame code run with 11 or 40 still in levelNo, so that the set-up is not
        // the only code tried with it.
        Frames(30);
    }
}

TEST_F(GamePlayTest, TheSceneReportsItselfAndAppliesTheSoundSetting) {
    FakeHost& host = Host();
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        // Set before Start, since the scene applies the setting to its audio sources as it loads.
        GameConstants::isSound = sound;
        // Drops the host calls made so far, so that the ones collected below come from this load
        // alone.
        host.TakeNew();
        Start(4);
        std::vector<FakeHost::Call> states;
        for (const FakeHost::Call& call : host.TakeNew())
            if (call.name == "changeState") states.push_back(call);
        // Comparing the whole list also catches a state reported twice in one load.
        EXPECT_EQ(states, (std::vector<FakeHost::Call>{{"changeState", "6"}}));
        EXPECT_EQ(Find("soundManager_Script")->GetComponent<AudioSource>()->mute(), !sound);
        EXPECT_EQ(Find("gamePlayTrack")->GetComponent<AudioSource>()->mute(), !sound);
    }
}

// ---- The objective, pause, restart and the main menu ---------------------

TEST_F(GamePlayTest, OkOnTheObjectiveOpensThePlay) {
    Start(4);
    // Empties the list of sounds played while the level opened, so that the click's own sound is
    // the only one left to hear.
    NewSounds();
    ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"buttonClick"});
    EXPECT_FALSE(Active("objective_UI"));
    EXPECT_TRUE(Active("canvas_UI"));
    EXPECT_TRUE(Active("selfieButton"));
    EXPECT_TRUE(Active("musicButton"));
    EXPECT_EQ(timeScale(), 1.0f);
    // The navigation aid now points at the level's destination, its level object's first child.
    EXPECT_EQ(gamePlay().playerIntelligentDistanceCalculator->targetDestination,
              &Find("LevelsObject[3]/destination")->transform());
}

// The pause works through the time scale: 0 while the dialog shows, and back to 1 on resuming.
TEST_F(GamePlayTest, PauseStopsTimeAndShowsTheObjectiveUntilResumed) {
    Start(4);
    ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
    ASSERT_TRUE(Click("PauseButton_OnClick"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(GameConstants::isGamePause);
    EXPECT_TRUE(Active("pauseDialog_UI"));
    EXPECT_EQ(Text("pause_Text"), LevelConstants::levelObjective[3]);

    ASSERT_TRUE(Click("ResumeButton_OnClick"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_FALSE(Active("pauseDialog_UI"));
}

TEST_F(GamePlayTest, RestartFromPauseReloadsTheSameLevelTwoSecondsLater) {
    Start(4);
    ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
    ASSERT_TRUE(Click("PauseButton_OnClick"));
    // Kept for its address alone: a restart loads the same scene by name, so a different Scene
    // object is the sign that the load took place.
    const Scene* before = engine().activeScene();
    ASSERT_TRUE(Click("pauseDialog_UI/RestartButton_OnClick"));
    // The restart has to set time going again at once. Its two-second wait runs in scaled time and
    // would not end at a scale of 0.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(Active("loadingImages"));
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_FALSE(GameConstants::isGameStarted);
    // The two checks bracket the delay: the old scene still stands at 1.9 seconds, and the new one
    // is there by 2.1.
    Seconds(1.9);
    EXPECT_EQ(engine().activeScene(), before);
    Seconds(0.2);
    ASSERT_NE(engine().activeScene(), before);
    EXPECT_EQ(GameConstants::levelNo, 4);
    EXPECT_EQ(ShownLevel(), 3);
    EXPECT_TRUE(Active("objective_UI"));
}

TEST_F(GamePlayTest, APauseHoldsADelayedLoadUntilPlayResumes) {
    Start(4);
    const Scene* before = engine().activeScene();
    gamePlay().RestartButton_OnClick();
    // One second of the wait passes before the pause and 0.9 after it. The ten seconds in between
    // must not count, so the load falls due between 1.9 and 2.1 seconds of play.
    Seconds(1);
    gamePlay().PauseButton_OnClick();
    Seconds(10);
    EXPECT_EQ(engine().activeScene(), before);
    gamePlay().ResumeButton_OnClick();
    Seconds(0.9);
    EXPECT_EQ(engine().activeScene(), before);
    Seconds(0.2);
    EXPECT_NE(engine().activeScene(), before);
}

TEST_F(GamePlayTest, TheMainMenuButtonEndsTheRunAndLoadsTheMenuTwoSecondsLater) {
    Start(4);
    // This and the car number are set away from their defaults, so that the checks below can tell
    // a reset from a value nobody touched.
    GameConstants::goingToLevelSelection = true;
    GameConstants::carNo = 3;
    ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
    ASSERT_TRUE(Click("PauseButton_OnClick"));
    ASSERT_TRUE(Click("pauseDialog_UI/MainMenuButton_OnClick"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_FALSE(GameConstants::goingToLevelSelection);
    EXPECT_FALSE(GameConstants::isGamePause);
    EXPECT_TRUE(Active("loadingImages"));
    Seconds(1.9);
    EXPECT_EQ(engine().activeSceneName(), "GamePlay");
    // Stops on the first frame with another scene, so the name read next is the scene the button
    // itself led to. The limit allows up to 2.2 seconds since the click.
    ASSERT_TRUE(RunUntil([&] { return engine().activeSceneName() != "GamePlay"; }, 0.3));
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
}

// ---- The next level ------------------------------------------------------

TEST_F(GamePlayTest, TheHandOverContinuesWithTheNextLevelsObjectSpawnAndTexts) {
    struct Case {
        int completed;
    };
    for (const Case c : {Case{2}, Case{3}}) {
        SCOPED_TRACE("completed level " + std::to_string(c.completed));
        // Starts low so that both steps show: with level 2 completed, the preference has to climb
        // from 1 to 4.
        SetPref("unlocklevel", 1);
        SetPref("rateus", 3);  // no rating prompt over the result
        Start(c.completed);
        result().LevelComplete();
        // The completion itself moves levelNo on, before the next level button is pressed.
        ASSERT_EQ(GameConstants::levelNo, c.completed + 1);
        ASSERT_TRUE(Click("nextMenu_Button"));  // the scene reloads at the end of that frame
        Frames(1);                              // and starts in the next
        // Completion unlocks the next level, and the hand-over one more.
        EXPECT_EQ(IntPref("unlocklevel"), c.completed + 2);
        // The finished level's verdict stays behind: the new level is under way.
        EXPECT_FALSE(GameConstants::isGameOver);
        EXPECT_FALSE(GameConstants::levelComplete);
        EXPECT_TRUE(GameConstants::isGameStarted);
        EXPECT_FALSE(LevelsChangeManager::Instance.isLevel);  // cleared by the new scene's set-up
        // The index holds the finished level's row, and the new scene shows the one after it: for
        // level 2 the index is 1 and the row shown is 2.
        EXPECT_EQ(LevelsChangeManager::Instance.index, c.completed - 1);
        EXPECT_EQ(ShownLevel(), c.completed);
        EXPECT_EQ(PlayerAt(), SpawnAt(c.completed));
        EXPECT_EQ(Text("objective_Text"), LevelConstants::levelObjective[c.completed]);
        EXPECT_EQ(Text("level_Text"), std::to_string(c.completed + 1));
        // The cases share one fixture and its statics, so the state left by one is reset before
        // the next begins.
        GameConstants::ResetAllStatic2();
    }
}

TEST_F(GamePlayTest, ARestartAfterTheHandOverStartsByTheLevelNumber) {
    SetPref("rateus", 3);
    Start(2);
    result().LevelComplete();
    ASSERT_TRUE(Click("nextMenu_Button"));
    Frames(1);
    ASSERT_EQ(ShownLevel(), 2);
    // A stale index must not count once the hand-over has been used.
    LevelsChangeManager::Instance.index = 6;
    // Were the index still used, 6 would bring up row 7. The restart has to go by levelNo, which
    // is 3, and show row 2 again.
    gamePlay().RestartButton_OnClick();
    Seconds(2.1);
    EXPECT_EQ(ShownLevel(), 2);
    EXPECT_EQ(PlayerAt(), SpawnAt(2));
}

TEST_F(GamePlayTest, TheNextLevelButtonOfTheSixthLevelLeadsToTheMainMenu) {
    Start(6);
    ASSERT_FALSE(Find("nextMenu_Button")->activeSelf());
    // Seven is what the preference must still read afterwards: leaving for the main menu unlocks
    // nothing more and arms no hand-over.
    SetPref("unlocklevel", 7);
    gamePlay().NextMenu_Button();  // pressed anyway
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_FALSE(LevelsChangeManager::Instance.isLevel);
    EXPECT_EQ(IntPref("unlocklevel"), 7);
    EXPECT_TRUE(Active("loadingImages"));
    Seconds(2.1);
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
}

// ---- The progress bars ---------------------------------------------------

TEST_F(GamePlayTest, AJoggingBarNearlyFullCompletesTheLevelOnceOnTheNextStep) {
    SetPref("cash", 1000);
    Start(2);
    ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
    gamePlay().exericesBarCheck = true;
    // One physics step adds 0.0007 and would carry 0.9996 to 1.0003, so the level must complete on
    // that step with the fill reading exactly 1.
    BarFill().setFillAmount(0.9996f);
    ASSERT_TRUE(RunUntil([&] { return gamePlay().levelComplateCheck; }, 0.1));
    EXPECT_EQ(BarFill().fillAmount(), 1.0f);
    EXPECT_TRUE(Active("gameOver_Dialog"));
    EXPECT_EQ(Text("gameOverTitle_text"), "Level COMPLETE");
    // Another 50 physics steps with a full bar. A completion that repeated would pay more than the
    // one 1000 and move levelNo past 3.
    Seconds(1);
    EXPECT_EQ(Cash(), 2000);
    EXPECT_EQ(GameConstants::levelNo, 3);
}

TEST_F(GamePlayTest, TheJoggingBarMovesOnlyWhileSprintingInTheJoggingLevel) {
    struct Case {
        int level;
        bool sprinting;
        bool moves;
    };
    // The last case sets the sprint flag in level 4, which shows that the flag alone does not move
    // the bar.
    for (const Case c : {Case{2, true, true}, Case{2, false, false}, Case{4, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.sprinting ? " sprinting" : " standing"));
        Start(c.level);
        gamePlay().exericesBarCheck = c.sprinting;
        Seconds(1);  // 50 physics steps
        // Fifty steps of 0.0007 make 0.035. The tolerance is a little over one step, because a
        // second of frames may hold one physics step more or less.
        EXPECT_NEAR(BarFill().fillAmount(), c.moves ? 50 * 0.0007f : 0.0f, 0.0008f);
    }
}

TEST_F(GamePlayTest, TheSwimmingBarAndItsSplashesMoveOnlyWithSidewaysInput) {
    struct Case {
        glm::vec2 stick;
        bool moves;
    };
    // Only the sideways part counts: a full push forward moves nothing, while half a push to the
    // left moves the bar as fast as a full one to the right.
    for (const Case c : {Case{{0, 0}, false}, Case{{0, 1}, false}, Case{{1, 0}, true}, Case{{-0.5f, 0.5f}, true}}) {
        SCOPED_TRACE("stick " + std::to_string(c.stick.x) + "," + std::to_string(c.stick.y));
        Start(3);
        ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        // On in all four cases, so that the stick alone decides whether the bar moves.
        gamePlay().exericesBarCheck = true;
        Find("MovePoolParticle")->SetActive(!c.moves);  // the opposite of what the swim must leave
        Live<Joystick>()->Hold(c.stick);
        Seconds(1);
        EXPECT_NEAR(BarFill().fillAmount(), c.moves ? 50 * 0.0007f : 0.0f, 0.0008f);
        EXPECT_EQ(Find("MovePoolParticle")->activeSelf(), c.moves);
        Live<Joystick>()->Release();
    }
}

TEST_F(GamePlayTest, TheAidsStayHiddenInTheJoggingAndSwimmingLevels) {
    for (const int level : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start(level);
        // Both aids are switched on by hand, so the test fails if they are hidden just once at the
        // start and not again while the level runs.
        Find("DestinationImage")->SetActive(true);
        Find("arrowImage")->SetActive(true);
        Frames(3);
        EXPECT_FALSE(Active("DestinationImage"));
        EXPECT_FALSE(Active("arrowImage"));
    }
}

// ---- The short objective bar and the delayed completion --------------------

TEST_F(GamePlayTest, TheShortObjectiveBarSlidesInAndBackOut) {
    Start(1, "en", 0);  // a new member: no objective dialog over the bar
    // Measured rather than written down, so the test holds wherever the scene places the bar; the
    // slide is 300 to the right of it.
    const float rest = Find("_ShortObjectiveAnimation")->transform().localPosition.x;
    ASSERT_TRUE(Click("ShowSmallObjective"));
    EXPECT_TRUE(gamePlay().showShort_Animation);
    Seconds(0.5);
    EXPECT_NEAR(Find("_ShortObjectiveAnimation")->transform().localPosition.x, rest + 300, 0.01f);
    ASSERT_TRUE(Click("ShowSmallObjective"));
    EXPECT_FALSE(gamePlay().showShort_Animation);
    // A few frames into the way back the bar must be strictly between its two ends, which tells a
    // slide from a jump.
    Frames(3);
    const float leaving = Find("_ShortObjectiveAnimation")->transform().localPosition.x;
    EXPECT_GT(leaving, rest);
    EXPECT_LT(leaving, rest + 300);
    Seconds(0.5);
    EXPECT_NEAR(Find("_ShortObjectiveAnimation")->transform().localPosition.x, rest, 0.01f);
}

TEST_F(GamePlayTest, TheDelayedCompletionCompletesAfterItsScaledWait) {
    Start(4);
    gamePlay().StartCoroutine(gamePlay().CallLevelComplete(1.5f));
    // Checks at 1.4 and 1.6 seconds bracket the wait of 1.5.
    Seconds(1.4);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(Active("gameOver_Dialog"));
    Seconds(0.2);
    EXPECT_TRUE(GameConstants::levelComplete);
    EXPECT_TRUE(Active("gameOver_Dialog"));
    EXPECT_EQ(GameConstants::levelNo, 5);
}

}  // namespace
}  // namespace kw::testing
