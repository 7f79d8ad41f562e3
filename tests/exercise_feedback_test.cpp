// The exercise panel's answers: a sound, a "+1" and a pulse for every counted
// repetition; the tap buttons' turn shown by outline and arrow; a soft cue,
// and nothing else, for a tap on the waiting button.
#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

// Stands the player in level 1's squat station with the exercise panel open, then follows one
// counted repetition, and one round of right tap, wrong tap and left tap, through sounds, labels
// and button marks.
class ExerciseFeedbackTest : public GameTest {
protected:
    void SetUp() override {
        // The preference is set before the level starts, and the objective is dismissed before the
        // player is moved; the two frames then let the station open the panel.
        SetPref(PrefKeys::PlayerInfo, 1);
        StartLevel(1);
        ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        gamePlay = Live<GamePlayScript>();
        gamePlay->currentPlayer->transform().setPosition(Find("LevelsObject[0]/squatStation")->transform().position());
        Frames(2);
        ASSERT_TRUE(Active("StartExerciseDailoug"));
        // Drops the sounds made on the way here, so that a test hears only its own.
        NewSounds();
    }
    int CounterFontSize() { return gamePlay->CounterIncrementText->fontSize; }

    GamePlayScript* gamePlay = nullptr;
};

TEST_F(ExerciseFeedbackTest, ACountedRepetitionChimesSendsARisingPlusOneAndPulsesTheCounter) {
    // Read before the first repetition, as the size the pulse has to return to.
    const int restingSize = CounterFontSize();
    EXPECT_FALSE(Active("StartExerciseDailoug/plusOne"));
    // No button is tapped: this repetition is one the station counts by itself, so the chime heard
    // below comes without a button click.
    ASSERT_TRUE(RunUntil([&] { return gamePlay->exerciseCounterValue == 1; }, 10));
    Frames(1);
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"repetition"});
    ASSERT_TRUE(Active("StartExerciseDailoug/plusOne"));
    EXPECT_EQ(Text("StartExerciseDailoug/plusOne"), "+1");
    const float startY = Find("StartExerciseDailoug/plusOne")->transform().localPosition.y;
    // Early enough to catch the pulse and the rise under way; the 0.7 seconds after it outlast
    // both.
    Seconds(0.15);
    EXPECT_GT(CounterFontSize(), restingSize) << "the counter pulses";
    EXPECT_GT(Find("StartExerciseDailoug/plusOne")->transform().localPosition.y, startY) << "the +1 rises";
    Seconds(0.7);
    EXPECT_FALSE(Active("StartExerciseDailoug/plusOne")) << "the +1 has faded";
    EXPECT_EQ(CounterFontSize(), restingSize);
}

TEST_F(ExerciseFeedbackTest, TheButtonDueIsOutlinedAndArrowedTheOtherWaitsAndAWrongTapOnlyCues) {
    EXPECT_TRUE(Active("IncrementTextButtonLeft/tapArrow") && Active("IncrementTextButtonRight/tapArrow"))
        << "before the first tap either may be pressed";
    // Either side may open the round. Starting on the right makes the left one due, so the marks
    // below are checked on both buttons.
    ASSERT_TRUE(Click("IncrementTextButtonRight"));
    Frames(1);
    EXPECT_TRUE(Active("IncrementTextButtonLeft/tapOutline"));
    EXPECT_TRUE(Active("IncrementTextButtonLeft/tapArrow"));
    EXPECT_FALSE(Active("IncrementTextButtonLeft/waitingTap"));
    EXPECT_FALSE(Active("IncrementTextButtonRight/tapOutline"));
    EXPECT_FALSE(Active("IncrementTextButtonRight/tapArrow"));
    EXPECT_TRUE(Active("IncrementTextButtonRight/waitingTap"));
    NewSounds();

    const float pace = gamePlay->exerciseSpeedCheckTime;
    // A tap that counts puts the pace back to 1, from where it falls. It must already be lower
    // here, or a wrong tap that set it again could pass unseen.
    ASSERT_LT(pace, 1.0f);
    const int count = gamePlay->exerciseCounterValue;
    // The click goes to the mark on the waiting button, not to the button itself, which is not
    // interactable and would refuse it.
    ASSERT_TRUE(Click("IncrementTextButtonRight/waitingTap"));
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"notThisOne"}) << "no button click: the tap did nothing";
    EXPECT_LE(gamePlay->exerciseSpeedCheckTime, pace) << "the pace was not set again";
    EXPECT_EQ(gamePlay->exerciseCounterValue, count);
    // The turn has not moved: the left button is still the one due after the wrong tap.
    EXPECT_TRUE(gamePlay->IncrementTextButtonLeft->interactable);
    EXPECT_FALSE(gamePlay->IncrementTextButtonRight->interactable);

    // The right order still works after a wrong tap, and the marks change sides.
    ASSERT_TRUE(Click("IncrementTextButtonLeft"));
    Frames(1);
    EXPECT_TRUE(Active("IncrementTextButtonRight/tapArrow"));
    EXPECT_TRUE(Active("IncrementTextButtonLeft/waitingTap"));
}

}  // namespace
}  // namespace kw::testing
