// The exercise panel: what a tap does to the pacing and the buttons, and what
// each finished repetition does to the count and the encouragement popup.
#include <vector>

#include "GameFixture.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "outcome/GameOverScript.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "state/LevelConstants.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

constexpr float kUntouched = -7;  // a speed the pacing never sets

class CounterTest : public GameTest {
protected:
    void StartAtStation(int level) {
        SetPref(PrefKeys::PlayerInfo, 1);
        StartLevel(level);
        ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        gamePlay = Live<GamePlayScript>();
        ASSERT_NE(gamePlay, nullptr);
        animator = gamePlay->currentPlayer->GetComponent<Animator>();
    }
    // The speeds the pacing sets on `steps` physics steps after a tap of `value`.
    std::vector<float> SpeedsAfterTap(int value, int steps) {
        gamePlay->exerciseSpeedCheckTime = static_cast<float>(value);
        std::vector<float> speeds;
        for (int i = 0; i < steps; ++i) {
            animator->speed = kUntouched;
            gamePlay->PacingStep();
            speeds.push_back(animator->speed);
        }
        return speeds;
    }
    void Repetitions(int count) {
        for (int i = 0; i < count; ++i) gamePlay->ExerciseCounterValueMethod();
    }

    GamePlayScript* gamePlay = nullptr;
    Animator* animator = nullptr;
};

TEST_F(CounterTest, PacingSpeedsFollowTheFallingTapValue) {
    StartAtStation(1);
    const float u = kUntouched;
    struct Case {
        int tap;
        std::vector<float> speeds;
    };
    const std::vector<float> fifteenFast(15, 2.0f);
    std::vector<float> tapOfTwo = fifteenFast;
    tapOfTwo.insert(tapOfTwo.end(), {1, 1, 0.5f, 1, 1, u, u});
    // In single precision the value lands just under 0.4 and 0.1, so those
    // steps miss their bands, and just under 0.2, inside the slow band.
    const std::vector<Case> cases = {
        {0, {1, u, u}},
        {1, {2, 2, 2, 2, 2, 1, 1, 0.5f, 1, 1, u, u}},
        {2, tapOfTwo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        EXPECT_EQ(SpeedsAfterTap(c.tap, static_cast<int>(c.speeds.size())), c.speeds);
        EXPECT_LT(gamePlay->exerciseSpeedCheckTime, 0.0f);
    }
}

TEST_F(CounterTest, TapsAlternateBetweenTheButtonsAndDoNotAddUp) {
    StartAtStation(1);
    gamePlay->StartExerciseDailoug->SetActive(true);
    Button& right = *gamePlay->IncrementTextButtonRight;
    Button& left = *gamePlay->IncrementTextButtonLeft;
    NewSounds();

    ASSERT_TRUE(Click("IncrementTextButtonRight"));
    EXPECT_FALSE(right.interactable);
    EXPECT_TRUE(left.interactable);
    EXPECT_FALSE(Click("IncrementTextButtonRight"));  // the same side twice does nothing
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"buttonClick"});

    ASSERT_TRUE(Click("IncrementTextButtonLeft"));
    EXPECT_TRUE(right.interactable);
    EXPECT_FALSE(left.interactable);
    // A tap replaces the pacing value: one frame's step has already lowered it from 1.
    EXPECT_LE(gamePlay->exerciseSpeedCheckTime, 1.0f);
    EXPECT_GT(gamePlay->exerciseSpeedCheckTime, 0.8f);
}

TEST_F(CounterTest, TheTwentiethRepetitionShowsThePopupOnceInTheChosenLanguage) {
    struct Case {
        const char* lang;
        std::string line;
    };
    const std::string sceneText = "scene's own line";
    const Case cases[] = {
        {"zh", LevelConstants::At(LevelConstants::exerciseObjective_ZH, 4)},
        {"en", LevelConstants::At(LevelConstants::exerciseObjective, 4)},
        {"fr", sceneText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        SetPref(PrefKeys::lang, std::string(c.lang));
        StartAtStation(4);
        Find("exerciseObjective/text")->GetComponent<kw::Text>()->text = sceneText;

        Repetitions(19);
        EXPECT_EQ(Text("CounterIncrementText"), "19");
        EXPECT_FALSE(Active("exerciseObjective"));
        Repetitions(1);
        EXPECT_EQ(Text("CounterIncrementText"), "20");
        EXPECT_TRUE(Active("exerciseObjective"));
        EXPECT_EQ(Text("exerciseObjective/text"), c.line);

        Seconds(9.9);
        EXPECT_TRUE(Active("exerciseObjective"));
        Seconds(0.2);
        EXPECT_EQ(Find("exerciseObjective"), nullptr);  // gone for the rest of the level
        Repetitions(1);
        EXPECT_EQ(Text("CounterIncrementText"), "21");
        EXPECT_EQ(Find("exerciseObjective"), nullptr);
    }
}

TEST_F(CounterTest, TheTwentyFirstRepetitionDoesNotShowAHiddenPopupAgain) {
    StartAtStation(1);
    Repetitions(20);
    gamePlay->exerciseObjective->SetActive(false);
    Repetitions(1);
    EXPECT_FALSE(Active("exerciseObjective"));
}

// Every frame drawn at the station shows one count: the counter and the set's
// "n / target" under it, whether the repetitions come from taps or the slow
// ones the station counts by itself.
TEST_F(CounterTest, TheCounterAndTheSetsFigureAgreeOnEveryFrame) {
    StartAtStation(1);
    const glm::vec3 station = Find("LevelsObject[0]/squatStation")->transform().position();
    gamePlay->currentPlayer->transform().setPosition(station);
    const int target = LevelConstants::At(LevelConstants::totalCount, 1);
    int disagreed = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (frame % 20 == 0) Click(frame % 40 == 0 ? "IncrementTextButtonRight" : "IncrementTextButtonLeft");
        else Frames(1);
        const std::string counter = Text("CounterIncrementText").value_or("-");
        if (Text("targetCount_Text") != counter + " / " + std::to_string(target)) ++disagreed;
    }
    EXPECT_GT(gamePlay->exerciseCounterValue, 5);
    EXPECT_EQ(disagreed, 0) << "frames whose counter and set figure differ";
}

// The verdict at time-out: the target completes the level, one fewer fails it.
TEST_F(CounterTest, TimeOutComparesTheCountWithTheLevelsTarget) {
    struct Case {
        int level;
        int belowTarget;  // repetitions short of the target
        const char* title;
    };
    const Case cases[] = {
        {1, 0, "Level COMPLETE"}, {1, 1, "Level Failed"}, {6, 0, "Level COMPLETE"}, {6, 1, "Level Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", short by " << c.belowTarget);
        GameConstants::ResetToProcessStart();  // a fresh game state for each case
        SetPref(PrefKeys::lang, std::string("en"));  // the titles compared are the English ones
        StartAtStation(c.level);
        const int target = LevelConstants::At(LevelConstants::totalCount, c.level);
        Repetitions(target - c.belowTarget);
        // Level 6's target is 20: the popup comes with the repetition that reaches it.
        if (c.level == 6) { EXPECT_EQ(Active("exerciseObjective"), c.belowTarget == 0); }

        Countdown& countdown = *gamePlay->countDown;
        countdown.stratCountDown = true;
        countdown.timeLeft = 0.01f;
        Frames(2);
        EXPECT_TRUE(countdown.levelCheck);
        EXPECT_EQ(Text("gameOverTitle_text"), c.title);
    }
}

}  // namespace
}  // namespace kw::testing
