/*
 * Plays through the level selection screen by clicking named widgets and letting frames pass, then
 * checks the saved preferences, the objects showing, the sounds and the state reports sent to the
 * host. OpenLevelSelection saves an unlock level, loads the menu and presses Play. Tests that
 * check reports or sounds first take and drop what came before, so the next reading holds only
 * what their own presses caused. Saved levels count from one but buttons and locks from zero, so a
 * saved level of 3 leaves the locks 3 to 9 showing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GameFixture.h"
#include "MenusTestSupport.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

class LevelSelection : public GameTest {
protected:
    // The main menu (first-run step already done) with `unlocked` saved, or none when 0.
    void OpenMenu(int unlocked) {
        // Marks the first-run step as done; otherwise loading the scene would write the defaults,
        // an unlock level of 1 among them, and the case without a saved level could not arise.
        SetPref(PrefKeys::initialvalue, 1);
        if (unlocked > 0) SetPref(PrefKeys::unlocklevel, unlocked);
        LoadScene("MainMenu");
    }
    // Play, then the first frame of the screen; the publisher's panel closed when it shows.
    void OpenLevelSelection(int unlocked) {
        OpenMenu(unlocked);
        // A failing ASSERT leaves only this helper: the failure is recorded, but the calling test
        // runs on.
        ASSERT_TRUE(Click("PlayButton_OnClick"));
        if (Active("levelPanel")) {
            ASSERT_TRUE(Click("levelPanel/closeBtn"));
        }
    }
    static std::string Lock(int index) { return "locked_Images[" + std::to_string(index) + "]"; }
    static std::string LevelButton(int index) { return "levelButton[" + std::to_string(index) + "]"; }
    // Indices of the lock images still showing.
    std::vector<int> LocksShowing() {
        std::vector<int> shown;
        for (int i = 0; i < 10; ++i)
            if (Active(Lock(i))) shown.push_back(i);
        return shown;
    }
    // The end is left out: Range(7, 10) is 7, 8, 9, the locks showing at a saved level of 7.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    }
    // The level buttons sit on a strip that slides sideways: 0 shows the first page, -1000 the
    // second.
    float StripX() { return Find("levelImage_Child")->transform().localPosition.x; }
    Color32 Tint(std::string_view button) { return Find(button)->GetComponent<Image>()->color; }
    // Counts whole lines equal to the text, so "1" does not match a longer line with a 1 in it.
    long LogCount(const std::string& line) {
        const auto& lines = engine().log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

TEST_F(LevelSelection, FirstOpeningWithoutAnUnlockedLevelSavesLevelOne) {
    FakeHost& host = Host();
    OpenMenu(0);
    ASSERT_FALSE(engine().prefs().HasKey(PrefKeys::unlocklevel));
    // Drops the report the main menu made on loading, so that only the one for level selection is
    // left to compare.
    host.TakeNew();
    ASSERT_TRUE(Click("PlayButton_OnClick"));

    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), 1);
    EXPECT_EQ(LocksShowing(), Range(1, 10));
    EXPECT_TRUE(Find(LevelButton(0))->GetComponent<Button>()->isSelected());
    EXPECT_TRUE(Active("levelPanel"));
    EXPECT_TRUE(Active("unlockLevel"));
    EXPECT_FALSE(Active("lockDialog"));
    EXPECT_EQ(StateReports(host.TakeNew()), States({"2"}));
}

TEST_F(LevelSelection, ALockedLevelOpensTheLockDialogAndKeepsTheChoice) {
    struct Case {
        int levelNoOnEntry;
        int playedWithoutChoice;
    };
    // Without a valid choice, an entry value of 0 is played as level 1, while an earlier choice of
    // 2 is kept.
    for (const Case c : {Case{0, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.levelNoOnEntry);
        GameConstants::levelNo = c.levelNoOnEntry;
        // Start sets this flag, and a menu loaded with it set opens straight on level selection,
        // where the second round would find no Play button to press.
        GameConstants::goingToLevelSelection = false;
        OpenLevelSelection(3);
        // Index 4 is level 5, which is locked while only 3 levels are open.
        ASSERT_TRUE(Click(LevelButton(4)));
        EXPECT_TRUE(Active("lockDialog"));
        ASSERT_TRUE(Click("Locked_OKBUtton_OnClick"));
        EXPECT_FALSE(Active("lockDialog"));
        ASSERT_TRUE(Click("StartButton_OnClick"));
        EXPECT_EQ(GameConstants::levelNo, c.playedWithoutChoice);
    }
}

TEST_F(LevelSelection, AnUnlockedLevelIsTheOneStartPlays) {
    OpenLevelSelection(3);
    // Index 2 is level 3, the last one open here; Start must play the number, not the index.
    ASSERT_TRUE(Click(LevelButton(2)));
    ASSERT_TRUE(Click("StartButton_OnClick"));
    EXPECT_EQ(GameConstants::levelNo, 3);
    EXPECT_TRUE(GameConstants::goingToLevelSelection);
    EXPECT_TRUE(Active("loadingImage"));
}

TEST_F(LevelSelection, StartWritesThePreferencesAtOnceAndLoadsTheGymTwoSecondsLater) {
    OpenLevelSelection(3);
    SetPref(PrefKeys::cash, 777);  // not on storage yet: the engine saves at the end of a frame
    ASSERT_TRUE(ClickButton(engine(), "StartButton_OnClick"));
    // A second Preferences reads the file afresh, so 777 can come only from storage and not from
    // the engine's values in memory.
    Log readerLog;
    EXPECT_EQ(Preferences(engine().prefs().file(), readerLog).GetInt(PrefKeys::cash), 777);

    const double pressed = engine().time().time;
    ASSERT_TRUE(RunUntil([&] { return engine().activeSceneName() != "MainMenu"; }, 3.0));
    EXPECT_EQ(engine().activeSceneName(), "GamePlay");
    const double loadedAfter = engine().time().time - pressed;
    EXPECT_GE(loadedAfter, 2.0);
    // The wait is checked once per frame and the load itself takes frames, so up to three frames
    // past the two seconds are allowed.
    EXPECT_LT(loadedAfter, 2.0 + 3 * HeadlessDriver::kFrameSeconds) << "a background load takes a frame or two";
}

TEST_F(LevelSelection, PressesDuringASlideOnlyClickAndReport) {
    FakeHost& host = Host();
    OpenLevelSelection(7);
    host.TakeNew();
    NewSounds();
    ASSERT_TRUE(Click("nextLevel_Button"));
    // The first press has started the slide. This one must not start another, though it still
    // clicks and reports.
    ASSERT_TRUE(Click("nextLevel_Button"));
    ASSERT_TRUE(Click("prevLevel_Button"));  // still sliding: ignored too
    EXPECT_EQ(StateReports(host.TakeNew()), States({"7", "7", "7"}));
    EXPECT_EQ(Heard(NewSounds()), (std::vector<std::string>{"buttonClick", "buttonClick", "buttonClick"}));

    // A quarter of a second in, the strip must lie between the two pages; 0.3 seconds later it
    // must be at rest on the second.
    Seconds(0.25);
    EXPECT_GT(StripX(), -1000.0f);
    EXPECT_LT(StripX(), 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(StripX(), -1000.0f);
    // These two lines are logged when a slide starts, so a count of one shows that three presses
    // made one slide.
    EXPECT_EQ(LogCount("1"), 1);
    EXPECT_EQ(LogCount("making it click"), 1);
    EXPECT_EQ(Tint("nextLevel_Button"), Color32::White()) << "the ignored previous still whitened it";
    // The second page's buttons are the ones in view now.
    EXPECT_FALSE(Click(LevelButton(0)));
    EXPECT_TRUE(Click(LevelButton(5)));

    ASSERT_TRUE(Click("prevLevel_Button"));
    Seconds(0.6);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    EXPECT_EQ(Tint("prevLevel_Button"), Color32::Gray());
    EXPECT_EQ(Tint("nextLevel_Button"), Color32::White());
}

TEST_F(LevelSelection, PreviousOnTheFirstPageOnlyClicksReportsAndWhitensNext) {
    FakeHost& host = Host();
    OpenLevelSelection(3);
    // Greyed by hand first; had it been white already, finding it white after the press would
    // prove nothing.
    Find("nextLevel_Button")->GetComponent<Image>()->color = Color32::Gray();
    host.TakeNew();
    NewSounds();
    ASSERT_TRUE(Click("prevLevel_Button"));
    // Longer than a slide takes, so a strip still at 0 shows that none was started.
    Seconds(0.6);
    EXPECT_EQ(StateReports(host.TakeNew()), States({"7"}));
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"buttonClick"});
    EXPECT_EQ(Tint("nextLevel_Button"), Color32::White());
    EXPECT_EQ(Tint("prevLevel_Button"), Color32::Gray());
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    EXPECT_EQ(LogCount("making it click"), 0);
}

TEST_F(LevelSelection, TheUnlockRewardOpensLevelsUpToSevenAndTheButtonGoesByTheNextFrame) {
    FakeHost& host = Host();
    OpenLevelSelection(2);
    ASSERT_TRUE(ClickButton(engine(), "unlockLevel"));
    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), 2) << "nothing before the host reports the video watched";
    // The press must ask for the video exactly once; the levels open only when the host reports
    // success.
    const auto asked = host.TakeNew();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), FakeHost::Call{"openVideo", ""}), 1);

    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), 7);
    // A saved level of 7 removes the locks 0 to 6 and leaves the last three.
    EXPECT_EQ(LocksShowing(), Range(7, 10));
    Frames(1);
    EXPECT_FALSE(Active("unlockLevel"));

    ASSERT_TRUE(Click("BackButton_OnClick"));
    ASSERT_TRUE(Click("PlayButton_OnClick"));
    EXPECT_FALSE(Active("levelPanel")) << "the publisher's offer goes once all levels are open";
}

TEST_F(LevelSelection, ARepeatedUnlockRewardNeverTakesLevelsBack) {
    FakeHost& host = Host();
    OpenLevelSelection(2);
    ASSERT_TRUE(Click("unlockLevel"));
    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    ASSERT_TRUE(Click("CheatDayButton"));
    // The reward raised 2 to 7 and the cheat day added one. A second reward that simply stored 7
    // would lock level 8 again.
    ASSERT_EQ(IntPref(PrefKeys::unlocklevel), 8);

    host.SendRewardSuccess(kRewardNodeObject);  // the host answers the old video once more
    Frames(1);
    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), 8);
    EXPECT_EQ(LocksShowing(), Range(8, 10));
}

TEST_F(LevelSelection, CheatDayAtTheLargestUnlockLevelKeepsEveryLevelOpen) {
    // One more past the largest 32-bit value wrapped to the smallest: every level locked.
    OpenLevelSelection(std::numeric_limits<int>::max());
    ASSERT_TRUE(ClickButton(engine(), "CheatDayButton"));
    // The addition has to stop at 2147483647, so the saved value stays as it was.
    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), std::numeric_limits<int>::max());
    EXPECT_TRUE(LocksShowing().empty());
}

TEST_F(LevelSelection, CheatDayOpensOneMoreLevelAndFlashesItsText) {
    OpenLevelSelection(3);
    ASSERT_TRUE(ClickButton(engine(), "CheatDayButton"));
    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), 4);
    EXPECT_EQ(LocksShowing(), Range(4, 10));
    EXPECT_FALSE(Active("CheatDayButton"));

    const double pressed = engine().time().time;
    // The text appears about one second after the press and stays for about two, so it is gone
    // after three.
    ASSERT_TRUE(RunUntil([&] { return Active("cheatButtonText"); }, 2.0));
    const double shownAt = engine().time().time - pressed;
    ASSERT_TRUE(RunUntil([&] { return !Active("cheatButtonText"); }, 3.0));
    const double hiddenAt = engine().time().time - pressed;
    constexpr double kFrame = HeadlessDriver::kFrameSeconds;
    EXPECT_NEAR(shownAt, 1.0, kFrame + 1e-6);
    // Each of the two waits can end up to a frame late, hence twice the tolerance of the first;
    // the 1e-6 absorbs rounding.
    EXPECT_NEAR(hiddenAt, 3.0, 2 * kFrame + 1e-6);
}

TEST_F(LevelSelection, BackPlaysTheMenuMusicAndShowsTheMainMenuWithoutAReport) {
    FakeHost& host = Host();
    OpenLevelSelection(3);
    ASSERT_TRUE(Click("nextLevel_Button"));
    // Lets the slide finish, so that Back is pressed with the second page at rest.
    Seconds(0.6);
    host.TakeNew();
    NewSounds();
    ASSERT_TRUE(Click("BackButton_OnClick"));
    // The order matters here: the click is heard first, then the menu music.
    EXPECT_EQ(Heard(NewSounds()), (std::vector<std::string>{"buttonClick", "mainmenu"}));
    EXPECT_TRUE(Active("MainMenu_Objects"));
    EXPECT_TRUE(Active("mainMenu_UI"));
    EXPECT_FALSE(Active("levelSelection_UI"));
    EXPECT_EQ(StateReports(host.TakeNew()), std::vector<FakeHost::Call>{});

    // Shown again: the state report and the panel again, the page kept.
    ASSERT_TRUE(Click("PlayButton_OnClick"));
    EXPECT_EQ(StateReports(host.TakeNew()), States({"2"}));
    EXPECT_TRUE(Active("levelPanel"));
    // Going back and pressing Play again does not reload the scene, so the strip is still on the
    // second page.
    EXPECT_FLOAT_EQ(StripX(), -1000.0f);
}

TEST_F(LevelSelection, TheExplanationButtonReportsAndOpensItsPanel) {
    FakeHost& host = Host();
    OpenLevelSelection(3);
    host.TakeNew();
    ASSERT_TRUE(Click("ChangerButton_OnClick"));
    EXPECT_EQ(StateReports(host.TakeNew()), States({"3"}));
    EXPECT_TRUE(Active("gameExplain"));
}

TEST_F(LevelSelection, UnlockedLevelsPastTheLastButtonAreShownAsAllOpen) {
    // 10 opens exactly the ten buttons there are; 11 and 57 go past them, so the selected index
    // must be held at 9 while the saved number still counts on.
    for (const int saved : {10, 11, 57}) {
        SCOPED_TRACE(saved);
        OpenLevelSelection(saved);
        EXPECT_EQ(LocksShowing(), std::vector<int>{});
        EXPECT_TRUE(Find(LevelButton(9))->GetComponent<Button>()->isSelected());
        ASSERT_TRUE(Click("CheatDayButton"));
        EXPECT_EQ(IntPref(PrefKeys::unlocklevel), saved + 1);
        // Long enough for the cheat text to come and go, which takes about three seconds, before
        // the next round loads the scene again.
        Seconds(3.5);
        EXPECT_EQ(LocksShowing(), std::vector<int>{});
    }
}

}  // namespace
}  // namespace kw::testing
