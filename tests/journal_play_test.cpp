// The journal in play: sets handed over by the gym, the result dialog's rows,
// the intake form's weight, and the progress screen.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <sstream>

#include "FakeDeviceFiles.h"
#include "GameFixture.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "journal/Estimate.h"
#include "journal/Journal.h"
#include "journal/JournalStore.h"
#include "journal/JournalSystem.h"
#include "journal/ProgressChart.h"
#include "journal/SampleHistory.h"
#include "menus/JournalDownload.h"
#include "menus/JournalNotice.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Joystick.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

// Compares two views of the same set: the labels on screen and the record the journal holds. The
// journal works on a thread of its own, so a test has to go through Sets or Settle before it
// checks anything that waits for an answer. The inherited constructors let a derived fixture hand
// in a data folder it has prepared.
class JournalPlayTest : public GameTest {
protected:
    using GameTest::GameTest;
    Journal& journal() { return *JournalOf(engine()); }

    // PlayerInfo 1 matters here: a new member gets no objective dialog in the first level, and the
    // click on its OK would have nothing to press. The returned reference holds until the next
    // scene load.
    GamePlayScript& Start(int level) {
        SetPref(PrefKeys::PlayerInfo, 1);
        SetPref(PrefKeys::lang, "en");
        StartLevel(level);
        EXPECT_TRUE(Click("OkObjectiveButton_OnClick"));
        return *Live<GamePlayScript>();
    }
    void StepInto(const char* station) {
        // Puts the player on the station instead of walking there; the two frames give the station
        // time to notice and begin the set.
        Live<GamePlayScript>()->currentPlayer->transform().setPosition(Find(station)->transform().position());
        Frames(2);
    }
    // The sets the journal holds, newest first, once every earlier job has run.
    std::vector<StoredSet> Sets() { return journal().RequestProgress().get().recent; }
    // A missing text becomes "(none)", so a failed comparison prints something readable and no
    // empty optional is dereferenced.
    std::string Label(const char* name) { return Text(name).value_or("(none)"); }
    // The journal answers from its own thread in real time, not in frames:
    // wait for it, then give the screens a frame to take the answer.
    void Settle() {
        // A fatal assertion returns from the function it stands in, so after a timeout Settle ends
        // early but the test that called it carries on to its next checks.
        ASSERT_TRUE(journal().WaitUntilIdle(std::chrono::seconds(10)));
        Frames(1);
    }
};

TEST_F(JournalPlayTest, ATimedOutStationSetIsShownBelowTheCashAndKept) {
    GamePlayScript& gamePlay = Start(1);
    StepInto("LevelsObject[0]/squatStation");
    Seconds(30);
    const int midway = gamePlay.exerciseCounterValue;
    EXPECT_EQ(Label("targetCount_Text"), std::to_string(midway) + " / 30");
    // Together with the 30 seconds above this makes 61, just past the station's one minute, so the
    // set ends by timeout.
    Seconds(31);
    ASSERT_EQ(Label("gameOverTitle_text"), "Level Failed");
    const int reps = gamePlay.exerciseCounterValue;
    ASSERT_GT(reps, 0) << "the idle exercise still counts, slowly";

    EXPECT_TRUE(Active("setSummary"));
    EXPECT_EQ(Label("setRepsCaption"), "REPS");
    EXPECT_EQ(Label("setReps"), std::to_string(reps) + " / 30");
    EXPECT_EQ(Label("setActiveTime"), "1:00");
    // The set lasted one active minute, so the pace equals the repetitions; the factor 1.0 turns
    // the count into a floating-point number for the format.
    EXPECT_EQ(Label("setPace"), fmt::format("{:.1f} a minute", reps * 1.0));
    EXPECT_EQ(Label("setEstimate"), "≈ 6 kcal");
    // No weight has been entered, so 70 kg is assumed: 5.0 × 3.5 × 70 / 200 × 1.0 = 6.125, shown
    // as 6.
    EXPECT_EQ(Label("setEstimateHow"), "MET 5.0 × 3.5 × 70 kg (assumed) / 200 × 1.0 active minutes");
    // The labels above are there as soon as the set ends, but whether it is a new best depends on
    // the journal's answer, so the test waits here first.
    Settle();
    EXPECT_TRUE(Active("setNewBest")) << "the first squat set is the best so far";

    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].exercise, Exercise::Squat);
    EXPECT_EQ(sets[0].verdict, Verdict::Failed);
    EXPECT_EQ(sets[0].level, 1);
    EXPECT_EQ(sets[0].reps, reps);
    // The tolerance is one physics step, a fiftieth of a second.
    EXPECT_NEAR(sets[0].activeSeconds, 60, 0.02);
    EXPECT_EQ(sets[0].localDate, SystemJournalClock().LocalDate(std::chrono::system_clock::now()));
}

TEST_F(JournalPlayTest, PauseThenRestartAbandonsTheSetWithItsActiveTimeAndTaps) {
    Start(4);
    StepInto("LevelsObject[3]/situpStation");
    // Two rounds of a right and a left tap make the four taps expected below.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Click("IncrementTextButtonRight"));
        ASSERT_TRUE(Click("IncrementTextButtonLeft"));
    }
    Seconds(5);
    ASSERT_TRUE(Click("PauseButton_OnClick"));
    Seconds(3);  // paused: the countdown stands, and so does the set's time
    ASSERT_TRUE(Click("pauseDialog_UI/RestartButton_OnClick"));
    // The restart loads after two seconds, so by now the new scene is up.
    Seconds(2.5);
    ASSERT_EQ(engine().activeSceneName(), "GamePlay");

    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u) << "the restarted level has no set until its station";
    EXPECT_EQ(sets[0].exercise, Exercise::SitUp);
    EXPECT_EQ(sets[0].verdict, Verdict::Abandoned);
    EXPECT_EQ(sets[0].target, 32);
    EXPECT_EQ(sets[0].taps, 4);
    // Five seconds of play and the few frames around the taps. With the three paused seconds
    // counted in, the time would be near 8 and far outside the tolerance.
    EXPECT_NEAR(sets[0].activeSeconds, 5.1, 0.1);
}

TEST_F(JournalPlayTest, ASwimCountsOnlyThePhysicsStepsOnWhichTheBarAdvances) {
    GamePlayScript& gamePlay = Start(3);
    // Starting at 0.9 leaves a tenth of the bar, about 143 steps of 0.0007, so the swim can be
    // finished within a few seconds.
    ProgressBarFill(gamePlay)->setFillAmount(0.9f);
    gamePlay.exericesBarCheck = true;
    Joystick& stick = *Live<Joystick>();
    stick.Hold({1, 0});
    Seconds(1);
    stick.Release();
    Seconds(1);  // resting in the water: the bar stands
    stick.Hold({1, 0});
    // The first second used up 50 of those steps; the remaining 93 take under two seconds, well
    // inside the limit of five.
    ASSERT_TRUE(RunUntil([&] { return gamePlay.levelComplateCheck; }, 5));
    stick.Release();

    // A bar exercise shows how far the bar got as a percentage in place of repetitions, and
    // therefore has no pace.
    EXPECT_EQ(Label("setRepsCaption"), "PROGRESS");
    EXPECT_EQ(Label("setReps"), "100%");
    EXPECT_EQ(Label("setPace"), "-");
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].exercise, Exercise::Swimming);
    EXPECT_EQ(sets[0].verdict, Verdict::Complete);
    EXPECT_EQ(sets[0].reps, 100);
    // 0.1 / 0.0007 steps of 0.02 seconds come to about 2.86 seconds. Counting the second of rest
    // would give 3.86.
    EXPECT_NEAR(sets[0].activeSeconds, 0.1 / 0.0007 * 0.02, 0.03);
}

TEST_F(JournalPlayTest, TheIntakeFormsWeightCountsForTheNextSetAndSkipKeepsNone) {
    // Skipping comes first and accepting last, because the set played after the loop has to use
    // the accepted weight.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "skipped");
        GamePlayScript& gamePlay = Start(1);
        // The weight is typed with its unit on purpose: the form must still read 82.5 from it, as
        // the estimate's label shows further down.
        const char* entries[] = {"Ada", "82.5kg", "170", "41"};
        for (int i = 0; i < 4; ++i)
            gamePlay.userInputPannel->transform().GetChild(i)->gameObject().GetComponent<InputField>()->setText(entries[i]);
        if (accept) gamePlay.UserInputPannelOkButton();
        else gamePlay.UserInputPannelSkipButton();
        // The fields are filled in both rounds, so after a skip the weight stays an assumed one
        // even though a number had been typed.
        EXPECT_EQ(journal().estimateWeight().assumed, !accept);
    }
    StepInto("LevelsObject[0]/squatStation");
    Seconds(61);
    // 82.5 kg gives 7.22 where the assumed 70 kg would give 6.125, so the rounded figures differ
    // and show which weight was used.
    EXPECT_EQ(Label("setEstimateHow"), "MET 5.0 × 3.5 × 82.5 kg / 200 × 1.0 active minutes");
    EXPECT_EQ(Label("setEstimate"), "≈ 7 kcal");  // 7.22
}

TEST_F(JournalPlayTest, TheProgressScreenSaysHowToStartThenShowsTheHistory) {
    SetPref(PrefKeys::lang, "zh");
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("ProgressButton_OnClick"));
    Settle();
    EXPECT_TRUE(Active("progress_UI"));
    EXPECT_FALSE(Active("mainMenu_UI"));
    EXPECT_TRUE(Active("progressEmpty"));
    EXPECT_FALSE(Active("progressHistory"));
    ASSERT_TRUE(Click("ProgressBackButton_OnClick"));
    EXPECT_TRUE(Active("mainMenu_UI"));

    const auto sample = SampleHistory(journal().clock(), 21);
    // The results are not waited for: the request the screen makes on opening is queued behind
    // these jobs and so sees all the sets.
    for (const SetRecord& set : sample) journal().RecordSet(set);
    ASSERT_TRUE(Click("ProgressButton_OnClick"));
    Settle();
    EXPECT_FALSE(Active("progressEmpty"));
    EXPECT_TRUE(Active("progressHistory"));
    // The total covers the whole history, unlike the list below it, which stops at the rows it has
    // room for.
    EXPECT_EQ(Label("progressSets/value"), std::to_string(sample.size()));
    EXPECT_EQ(Label("progressStreak/value"), "3 天");  // the sample's fourth day back is a day off
    // As many of the last sets as the list has room for, and it says how many.
    EXPECT_TRUE(Active("progressRecent[15]"));
    // Rows count from 0, so a list of 16 ends at index 15 and this one must be off.
    EXPECT_FALSE(Active("progressRecent[16]"));
    EXPECT_EQ(Label("progressRecent/title"), "最近16组");
    EXPECT_TRUE(Active("progressBest[6]")) << "the sample plays every exercise";
    EXPECT_EQ(Label("progressBest[0]/exercise"), "深蹲");
    EXPECT_EQ(Label("progressBest[6]/exercise"), "游泳");
    const std::string today = journal().clock().LocalDate(journal().clock().Now());
    // Index 13 is the fourteenth day of the strip and stands for today.
    EXPECT_EQ(Label("day[13]"), std::to_string(DayOfMonth(today)));

    // A larger text size, set while the screen shows, lays it out again: fewer, taller rows.
    const float rowHeight = Find("progressRecent[0]")->GetComponent<RectTransform>()->sizeDelta.y;
    engine().setTextScale(1.5f);
    // One frame is enough for the screen to notice the new text size and lay its rows out again.
    Frames(1);
    EXPECT_TRUE(Active("progressRecent[10]"));
    EXPECT_FALSE(Active("progressRecent[11]"));
    EXPECT_EQ(Label("progressRecent/title"), "最近11组");
    EXPECT_GT(Find("progressRecent[0]")->GetComponent<RectTransform>()->sizeDelta.y, rowHeight);
    EXPECT_TRUE(Active("progressBest[6]")) << "every best still listed";
}

// The play-through: 26 and 40 squats, a jogging bar and a swim, all
// today. The bars are no repetitions, and one day is one day.
TEST_F(JournalPlayTest, TheProgressTotalsCountRepetitionsAndDaysAsTheyAre) {
    SetPref(PrefKeys::lang, "en");
    LoadScene("MainMenu");
    for (const auto& [exercise, reps] : {std::pair{Exercise::Squat, 26}, std::pair{Exercise::Squat, 40},
                                         std::pair{Exercise::Jogging, 100}, std::pair{Exercise::Swimming, 100}}) {
        SetRecord set;
        set.startedAt = journal().clock().Now();
        set.exercise = exercise;
        // A bar is recorded in percent, so its target is 100; the squats aim at 30, which makes 26
        // a failed set and 40 a complete one.
        set.target = IsBarExercise(exercise) ? 100 : 30;
        set.reps = reps;
        set.verdict = reps >= set.target ? Verdict::Complete : Verdict::Failed;
        set.activeSeconds = 60;
        set.weightKg = 70;
        journal().RecordSet(set);
    }
    ASSERT_TRUE(Click("ProgressButton_OnClick"));
    Settle();
    // 26 + 40 = 66. Adding the two bars' 100 each would show 266.
    EXPECT_EQ(Label("progressReps/value"), "66");
    EXPECT_EQ(Label("progressStreak/value"), "1 day");
}

// Where the device keeps downloads (a browser, which has no command line), the progress
// screen's EXPORT hands over the CSV of every set, written whole before it is handed over.
TEST_F(JournalPlayTest, TheProgressScreensExportHandsTheCsvOverWhereTheDeviceKeepsDownloads) {
    LoadScene("MainMenu");
    EXPECT_FALSE(Find("ExportJournalButton")) << "a desktop player exports from the command line";

    auto& device = FakeDeviceFiles::UseIn(engine());
    LoadScene("MainMenu");
    // Has to follow the load, which makes a new component. It keeps the export inside the test's
    // own data folder.
    Find("progress_UI")->GetComponent<JournalDownload>()->file = dataDir() / "export.csv";
    ASSERT_TRUE(Click("ProgressButton_OnClick"));
    ASSERT_TRUE(Click("ExportJournalButton"));
    Settle();
    ASSERT_EQ(device.downloaded.size(), 1u);
    EXPECT_EQ(device.downloaded[0].name, "kettlewick-journal.csv");
    EXPECT_EQ(device.downloaded[0].bytes, JournalStore::kCsvHeader) << "no sets yet: the header alone";

    const auto sample = SampleHistory(journal().clock(), 5);
    for (const SetRecord& set : sample) journal().RecordSet(set);
    ASSERT_TRUE(Click("ExportJournalButton"));
    Settle();
    ASSERT_EQ(device.downloaded.size(), 2u);
    std::string error;
    std::ostringstream expected;
    // The expected text comes from a second store that opens the same file for reading, so the
    // download is compared with what is really on file and not with the sets held in memory.
    ASSERT_TRUE(JournalStore::OpenForReading(dataDir() / JournalSystem::kFileName, error)->ExportCsv(expected)) << error;
    const std::string csv = expected.str();
    EXPECT_EQ(device.downloaded[1].bytes, csv);
    // Counting line ends also shows that no set was dropped and that no field breaks a line.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(1 + sample.size())) << "the header and each set";
}

// The estimate says what the sets moved along burnt and, apart, what the
// tapped ones would have burnt; with none moved it keeps its "if you moved along".
TEST_F(JournalPlayTest, TheProgressEstimateIsBurntForMovedSetsAndIfYouMovedAlongForTappedOnes) {
    SetPref(PrefKeys::lang, "en");
    LoadScene("MainMenu");
    // Records a set with the default exercise and returns the kcal the screen should show for it,
    // worked out by the same function for moved and tapped sets.
    const auto record = [this](bool moved, double seconds) {
        SetRecord set;
        set.startedAt = journal().clock().Now();
        set.reps = 30;
        set.target = 30;
        set.activeSeconds = seconds;
        set.weightKg = 70;
        set.moved = moved;
        journal().RecordSet(set);
        return KcalIfMovedAlong(set.exercise, set.weightKg, seconds);
    };
    const auto show = [this] {
        ASSERT_TRUE(Click("ProgressButton_OnClick"));
        Settle();
    };
    const int tapped = record(false, 60);
    show();
    EXPECT_EQ(Label("progressKcal/caption"), "IF YOU MOVED ALONG");
    EXPECT_EQ(Label("progressKcal/value"), fmt::format("≈ {} kcal", tapped));
    EXPECT_EQ(Label("estimateNote"), "kcal if you moved along: MET × 3.5 × kg / 200 per active minute");

    // The button that opens the progress screen belongs to the main menu, which is hidden while
    // that screen shows, so the test goes back first.
    ASSERT_TRUE(Click("ProgressBackButton_OnClick"));
    // A longer time than the tapped set's, to give a different figure.
    const int moved = record(true, 150);
    // With equal figures the test could not tell whether the two kinds of set had been mixed up.
    ASSERT_NE(moved, tapped);
    show();
    EXPECT_EQ(Label("progressKcal/caption"), "YOU MOVED ALONG");
    EXPECT_EQ(Label("progressKcal/value"), fmt::format("≈ {} kcal", moved));
    EXPECT_EQ(Label("estimateNote"), fmt::format("Tapped sets: ≈ {} kcal more if you moved along", tapped));
}

// Sets that cannot be kept (here a write-ahead log that cannot be made: a
// folder in its place) are said on screen once, in the player's language,
// for a while; the sets after it say nothing more.
class JournalNotKept : public JournalPlayTest {
protected:
    // Static because it runs before the fixture exists: the constructor below needs its folder as
    // an argument. The blocking folder must be there before the journal first tries to write.
    static TempFolder Blocked() {
        TempFolder dir = FreshTestFolder();
        std::filesystem::create_directories(dir / "journal.sqlite3-wal");
        return dir;
    }
    JournalNotKept() : JournalPlayTest(Blocked()) {}
};

// The pair holds the language code and the sentence the notice must show in it.
class JournalNotKeptIn : public JournalNotKept, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(JournalNotKeptIn, ThePlayerIsToldOnceOnScreen) {
    SetPref(PrefKeys::lang, GetParam().first);
    LoadScene("MainMenu");
    // Waits for the journal's reply and returns whether the set was written, which has to be false
    // in this fixture.
    const auto record = [this] {
        SetRecord set;
        set.startedAt = journal().clock().Now();
        set.reps = 30;
        return journal().RecordSet(set).get().written;
    };
    EXPECT_FALSE(Active("journalNotice"));
    EXPECT_FALSE(record());
    Settle();
    EXPECT_TRUE(Active("journalNotice"));
    EXPECT_EQ(Label("journalNotice/text"), GetParam().second);
    // Half a second more than the notice stays up, so it must be gone by the check.
    Seconds(JournalNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(Active("journalNotice"));
    // A second failure after the notice has gone; Settle then gives the screen its chance to show
    // it again, which it must not take.
    EXPECT_FALSE(record());
    Settle();
    EXPECT_FALSE(Active("journalNotice")) << "told once";
}

// The last argument names each case by its language code, so the two show up as en and zh in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Languages, JournalNotKeptIn,
                         ::testing::Values(std::pair{"en", "Your sets cannot be saved: the workout journal cannot be written."},
                                           std::pair{"zh", "无法保存你的训练组：训练日志无法写入。"}),
                         [](const auto& instance) { return std::string(instance.param.first); });

}  // namespace
}  // namespace kw::testing
