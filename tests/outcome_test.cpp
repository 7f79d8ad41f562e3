/*
 * Drives the real gym scene to a verdict and checks what the result dialog, the saved prefs and
 * the GameConstants flags hold afterwards. Play stores the prefs, starts the level and closes its
 * objective; the tests then call GameOverScript directly or click buttons by path, and read texts
 * and active states back. The level number and the flags are static and outlive a scene, so
 * several loops call ResetAllStatic2 before their next case. Prefs outlive a scene too, and the
 * rate-us tests count completions through them. Waits stop just before and just after a delay to
 * pin its length.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameFixture.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "menus/GameUtilities.h"
#include "outcome/GameOverScript.h"
#include "engine/RectTransform.h"
#include "state/LevelConstants.h"

namespace kw::testing {
namespace {

class OutcomeTest : public GameTest {
protected:
    // The gym on `level` with `cash`, the objective closed, rating already answered.
    void Play(int level, int cash = 1000) {
        // The prefs go in before the level starts, and the language must be English because the
        // tests compare the titles word for word.
        SetPref("lang", "en");
        SetPref("PlayerInfo", 1);
        SetPref("cash", cash);
        // From 3 upward a completion no longer opens the rate-us dialog, which would otherwise
        // come up over the result. A value a test has stored beforehand is kept.
        if (!engine().prefs().HasKey("rateus")) SetPref("rateus", 3);
        StartLevel(level);
        ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
    }
    GameOverScript& result() { return *Live<GameOverScript>(); }
    GamePlayScript& gamePlay() { return *Live<GamePlayScript>(); }
    // Time runs out with `count` repetitions done.
    void TimeOutWith(int count) {
        // The count is written straight into the gym script and the verdict is asked for at once,
        // so no test has to do repetitions or wait for the clock. The frame lets the dialog settle
        // before it is read.
        gamePlay().exerciseCounterValue = count;
        result().CountCheck();
        Frames(1);
    }
    RectTransform& Rect(const char* path) { return *Find(path)->GetComponent<RectTransform>(); }
    void ExpectRestartInNextsPlace() {
        // The same offset from a different anchor would be a different place on screen, so the
        // position and the anchor are both compared.
        EXPECT_EQ(Rect("gameOver_Dialog/restart_Button").anchoredPosition(),
                  Rect("gameOver_Dialog/next_Button").anchoredPosition());
        EXPECT_EQ(Rect("gameOver_Dialog/restart_Button").anchorMin,
                  Rect("gameOver_Dialog/next_Button").anchorMin);
    }
};

TEST_F(OutcomeTest, TheTimeOutVerdictComparesTheCountWithTheLevelsTarget) {
    struct Case {
        int level, count;
        const char* title;
    };
    // Reaching the target is enough and passing it does no harm: level 1 needs 30, so 29 fails
    // while 30 and 31 complete. Level 6 needs 20 and level 10 needs 40.
    const Case cases[] = {
        {1, 30, "Level COMPLETE"}, {1, 29, "Level Failed"}, {1, 31, "Level COMPLETE"},
        {6, 20, "Level COMPLETE"}, {6, 19, "Level Failed"}, {10, 40, "Level COMPLETE"}, {10, 0, "Level Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.count));
        Play(c.level);
        TimeOutWith(c.count);
        EXPECT_EQ(Text("gameOverTitle_text"), c.title);
        EXPECT_TRUE(GameConstants::isGameOver);
        EXPECT_TRUE(Active("gameOver_Dialog"));
        EXPECT_FALSE(Active("gamePlay_UI"));
        EXPECT_FALSE(Active("canvas_UI"));
        GameConstants::ResetAllStatic2();
    }
}

TEST_F(OutcomeTest, CompletingALevelPaysFiveHundredTimesItsNumberAndUnlocksTheNext) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Put back to 1 in each turn, since the unlock saved by the turn before would otherwise
        // carry over.
        SetPref("unlocklevel", 1);
        Play(level, 1000);
        NewSounds();
        result().LevelComplete();
        EXPECT_EQ(Text("missionReward_Text"), std::to_string(500 * level));
        EXPECT_EQ(Text("TotalMissionReward_Text"), std::to_string(1000 + 500 * level));
        EXPECT_EQ(IntPref("cash"), 1000 + 500 * level);
        EXPECT_EQ(GameConstants::levelNo, level + 1);
        EXPECT_EQ(IntPref("unlocklevel"), level + 1);
        EXPECT_TRUE(GameConstants::levelComplete);
        EXPECT_FALSE(GameConstants::isGameStarted);
        EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"levelComplete"});
        // From the seventh level on there is no next level: Restart takes Next's place.
        EXPECT_EQ(Active("gameOver_Dialog/next_Button"), level + 1 < 7);
        // levelNo has already moved on when the buttons are chosen: completing level 5 makes it 6
        // and Next shows, completing level 6 makes it 7 and Next is gone.
        if (level + 1 >= 7) ExpectRestartInNextsPlace();
        GameConstants::ResetAllStatic2();
    }
}

TEST_F(OutcomeTest, AHigherUnlockIsKeptAndAMissingOneReadsZero) {
    struct Case {
        bool stored;
        int before, after;
    };
    // Completing level 3 saves the larger of the stored value and 4. A missing key counts as 0 and
    // becomes 4, a stored 4 stays, and a 9 is not lowered.
    for (const Case c : {Case{false, 0, 4}, Case{true, 1, 4}, Case{true, 4, 4}, Case{true, 9, 9}}) {
        SCOPED_TRACE("unlocklevel " + (c.stored ? std::to_string(c.before) : std::string("missing")));
        engine().prefs().DeleteKey("unlocklevel");
        if (c.stored) SetPref("unlocklevel", c.before);
        Play(3);
        result().LevelComplete();
        EXPECT_EQ(IntPref("unlocklevel"), c.after);
        GameConstants::ResetAllStatic2();
    }
}

TEST_F(OutcomeTest, AFailurePaysNothingKeepsTheLevelAndOffersOnlyRestart) {
    Play(4, 2500);
    // Set by hand so that the check further down can tell a flag left alone from one that was
    // cleared.
    GameConstants::isGameStarted = true;
    NewSounds();
    result().LevelFailed();
    EXPECT_EQ(Text("gameOverTitle_text"), "Level Failed");
    EXPECT_EQ(Text("missionReward_Text"), "0");
    EXPECT_EQ(Text("TotalMissionReward_Text"), "2500");
    EXPECT_EQ(IntPref("cash"), 2500);
    EXPECT_EQ(GameConstants::levelNo, 4);
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_TRUE(GameConstants::isGameStarted);  // a failure leaves it
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_FALSE(Active("gameOver_Dialog/next_Button"));
    ExpectRestartInNextsPlace();
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"levelFailed"});
}

TEST_F(OutcomeTest, TimesUpShowsOnlyWhenTheLevelWasCompleteAndTheTimeRanOut) {
    struct Case {
        bool completedBefore;  // the delayed completion step had run
        bool complete;         // the verdict
        bool timeup;
        const char* title;
    };
    // The title needs both halves: timeup, and a completion either from this verdict or from
    // before it. A failed verdict after an earlier completion therefore still reads TIME's UP,
    // while a plain failure at the end of the time reads Level Failed.
    const Case cases[] = {
        {false, true, false, "Level COMPLETE"},
        {false, true, true, "TIME's UP"},
        {false, false, true, "Level Failed"},
        {true, false, true, "TIME's UP"},
        {true, false, false, "Level Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.completedBefore ? ", completed before" : ""));
        Play(2);
        GameConstants::levelComplete = c.completedBefore;
        GameConstants::timeup = c.timeup;
        if (c.complete)
            result().LevelComplete();
        else
            result().LevelFailed();
        EXPECT_EQ(Text("gameOverTitle_text"), c.title);
        GameConstants::ResetAllStatic2();
    }
}

TEST_F(OutcomeTest, AnOrdinaryTimeUpFailureKeepsItsTitle) {
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "revival declined" : "no revival offered");
        Play(1);
        // IsLoaded decides the path through FailChecker. When false the failure is shown at once;
        // when true the revival is offered first and the failure waits for Revive_No. Both paths
        // end with timeup set.
        result().IsLoaded = offered;
        result().FailChecker();
        if (offered) { ASSERT_TRUE(Click("Revive_No")); }
        EXPECT_TRUE(GameConstants::timeup);
        EXPECT_EQ(Text("gameOverTitle_text"), "Level Failed");
        GameConstants::ResetAllStatic2();
    }
}

// Completes a level in a freshly loaded gym; whether the rate-us dialog opened.
class RateUsTest : public OutcomeTest {
protected:
    bool CompleteAndAsk() {
        // Play is not used here, because it would store an answered rating and the dialog would
        // not open.
        SetPref("PlayerInfo", 1);
        StartLevel(1);
        result().LevelComplete();
        Frames(1);
        return Active("rateUs_Dialog");
    }
    std::string Stored() { return engine().prefs().HasKey("rateus") ? std::to_string(IntPref("rateus")) : "-"; }
};

TEST_F(RateUsTest, UnansweredItAsksAtEveryCompletion) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(CompleteAndAsk());
        EXPECT_EQ(Stored(), "-");
    }
}

TEST_F(RateUsTest, NoSkipsOneCompletionThenAsksAgain) {
    ASSERT_TRUE(CompleteAndAsk());
    // No stores 1. The next completion raises that to 2 without asking, and the one after finds 2,
    // asks, and leaves it there until an answer comes.
    ASSERT_TRUE(Click("RateUs_No"));
    EXPECT_FALSE(Active("rateUs_Dialog"));
    EXPECT_EQ(Stored(), "1");
    EXPECT_FALSE(CompleteAndAsk());
    EXPECT_EQ(Stored(), "2");
    EXPECT_TRUE(CompleteAndAsk());
    EXPECT_EQ(Stored(), "2");
}

TEST_F(RateUsTest, YesOpensTheRatingPageAndNeverAsksAgain) {
    ASSERT_TRUE(CompleteAndAsk());
    ASSERT_TRUE(Click("RateUs_Yes"));
    EXPECT_FALSE(Active("rateUs_Dialog"));
    EXPECT_EQ(engine().app().openedUrls(), std::vector<std::string>{GameUtilities::RateUsUrl()});
    // After Yes each completion still counts one up from 3, but none of these values asks.
    for (const char* stored : {"4", "5", "6"}) {
        EXPECT_FALSE(CompleteAndAsk());
        EXPECT_EQ(Stored(), stored);
    }
}

TEST_F(RateUsTest, ACompletionAtTheLargestCountKeepsItThere) {
    // Adding one to the largest int overflows, so the count has to be tested before it is raised.
    SetPref("rateus", std::numeric_limits<int>::max());
    EXPECT_FALSE(CompleteAndAsk());
    EXPECT_EQ(IntPref("rateus"), std::numeric_limits<int>::max()) << "one more must not wrap around to ask again";
}

// ---- The ways on ----------------------------------------------------------

TEST_F(OutcomeTest, RestartReplaysTheSameLevelAfterACompletionOrAFailure) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "after completion" : "after failure");
        Play(4);
        // Level 4 needs 32, so 31 is a failure by one. After the completion levelNo is already 5
        // and Restart has to bring it back to 4; after the failure it has not moved.
        TimeOutWith(complete ? 32 : 31);
        const Scene* before = engine().activeScene();
        NewSounds();
        ASSERT_TRUE(Click("gameOver_Dialog/restart_Button"));
        EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"buttonClick"});
        EXPECT_EQ(GameConstants::levelNo, 4);
        EXPECT_FALSE(GameConstants::levelComplete);
        EXPECT_FALSE(GameConstants::isGameOver);
        EXPECT_TRUE(Active("loadingImages"));
        Seconds(1.9);
        EXPECT_EQ(engine().activeScene(), before);
        Seconds(0.2);
        EXPECT_NE(engine().activeScene(), before);
        EXPECT_TRUE(Active("LevelsObject[3]"));
        EXPECT_EQ(Text("level_Text"), "4");
    }
}

TEST_F(OutcomeTest, NextLoadsTheFollowingLevelTwoSecondsLater) {
    Play(4);
    TimeOutWith(32);
    const Scene* before = engine().activeScene();
    ASSERT_TRUE(Click("gameOver_Dialog/next_Button"));
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
    EXPECT_FALSE(GameConstants::levelComplete);
    EXPECT_TRUE(Active("loadingImages"));
    Seconds(1.9);
    EXPECT_EQ(engine().activeScene(), before);
    Seconds(0.2);
    EXPECT_TRUE(Active("LevelsObject[4]"));
    // The tables start at 0, so the fifth level is entry 4 in both the scene objects and the
    // objectives.
    EXPECT_EQ(Text("objective_Text"), LevelConstants::levelObjective[4]);
}

TEST_F(OutcomeTest, MainMenuEndsTheRunAndLoadsTheMenuTwoSecondsLater) {
    Play(4);
    TimeOutWith(0);
    GameConstants::goingToLevelSelection = true;
    ASSERT_TRUE(Click("gameOver_Dialog/MainMenuButton_OnClick"));
    EXPECT_EQ(GameConstants::levelNo, 0);
    EXPECT_EQ(GameConstants::carNo, 1);
    EXPECT_FALSE(GameConstants::goingToLevelSelection);
    EXPECT_FALSE(GameConstants::isGameOver);
    Seconds(1.9);
    EXPECT_EQ(engine().activeSceneName(), "GamePlay");
    Seconds(0.2);
    EXPECT_EQ(engine().activeSceneName(), "MainMenu");
}

TEST_F(OutcomeTest, AfterTheLastLevelNothingReadsPastTheTables) {
    Play(10);
    TimeOutWith(40);
    ASSERT_EQ(GameConstants::levelNo, 11);
    EXPECT_FALSE(Active("gameOver_Dialog/next_Button"));
    // The level number past the table must be safe for every later reader.
    gamePlay().NextMenu_Button();
    Frames(2);
    // Level 11 would be entry 10 in tables that end at 9. The start has to fall back to the last
    // entry, and the verdict after it has to find a target as well.
    GameConstants::levelNo = 11;
    StartLevel(11);
    Frames(10);
    EXPECT_TRUE(Active("LevelsObject[9]"));
    TimeOutWith(0);
    EXPECT_EQ(Text("gameOverTitle_text"), "Level Failed");
}

// ---- The revival ----------------------------------------------------------

TEST_F(OutcomeTest, TheRevivalFreezesTheGameTwoSecondsAfterItOpensIfUnanswered) {
    Play(1);
    // With IsLoaded set, FailChecker opens the revival instead of the result. The game is held but
    // time runs on for two seconds before it is frozen.
    result().IsLoaded = true;
    result().FailChecker();
    EXPECT_TRUE(Active("revive_Dialog"));
    EXPECT_FALSE(GameConstants::isGameStarted);
    Seconds(1.9);
    EXPECT_EQ(timeScale(), 1.0f);
    Seconds(0.2);
    EXPECT_EQ(timeScale(), 0.0f);
    ASSERT_TRUE(Click("Revive_Yes"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(engine().log().Contains("Revive_Yes"));
}

TEST_F(OutcomeTest, AnAnswerBeforeTheFreezeCancelsIt) {
    struct Case {
        const char* answer;
        bool failed;
    };
    for (const Case c : {Case{"Revive_Yes", false}, Case{"Revive_No", true}}) {
        SCOPED_TRACE(c.answer);
        Play(1);
        result().IsLoaded = true;
        result().FailChecker();
        // The answer comes 1.5 s before the freeze is due, and the 3 s waited afterwards run well
        // past that moment, so a freeze still pending would show in the time scale.
        Seconds(0.5);
        NewSounds();
        ASSERT_TRUE(Click(c.answer));
        // Declining may add the failure's sound after the click, so just the first one is
        // compared. It needs a list that is not empty, as front() on an empty vector is undefined.
        const std::vector<std::string> heard = Heard(NewSounds());
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), "buttonClick");
        EXPECT_FALSE(Active("revive_Dialog"));
        Seconds(3);
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(Active("gameOver_Dialog"), c.failed);
        EXPECT_EQ(GameConstants::isGameStarted, !c.failed);
        if (!c.failed) {
            // Yes buys the revival's minute: the countdown runs again from 60 s.
            const Countdown& timer = *Live<Countdown>();
            EXPECT_FALSE(timer.stop);
            EXPECT_FLOAT_EQ(timer.timeLeft, 60.0f);  // armed; it ticks again at the station
        }
        if (c.failed) {
            // The way on still works: the game was not frozen under the result.
            const Scene* before = engine().activeScene();
            ASSERT_TRUE(Click("gameOver_Dialog/restart_Button"));
            Seconds(2.1);
            EXPECT_NE(engine().activeScene(), before);
        }
        GameConstants::ResetAllStatic2();
    }
}

}  // namespace
}  // namespace kw::testing
