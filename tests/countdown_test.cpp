// The level countdown: its label, the warning in the last seconds, extra time,
// and the start-up time.
#include <cmath>

#include "GameFixture.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "engine/Animation.h"
#include "engine/Text.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

constexpr Color32 kOrange{255, 111, 0, 255};

class CountdownTest : public GameTest {
protected:
    // Level `level` with the player standing in its station, the countdown ticking.
    Countdown& AtStation(int level, const char* station) {
        SetPref(PrefKeys::PlayerInfo, 1);
        StartLevel(level);
        EXPECT_TRUE(Click("OkObjectiveButton_OnClick"));
        Countdown& countdown = *Live<Countdown>();
        GameObject* volume = Find(station);
        EXPECT_NE(volume, nullptr) << station;
        if (volume) Live<GamePlayScript>()->currentPlayer->transform().setPosition(volume->transform().position());
        Frames(2);
        EXPECT_TRUE(countdown.stratCountDown);
        return countdown;
    }
    // The ticking countdown with `seconds` left and the warning on.
    Countdown& WarningAt(float seconds) {
        Countdown& countdown = AtStation(1, "LevelsObject[0]/squatStation");
        countdown.timeLeft = seconds + 0.1f;
        EXPECT_TRUE(RunUntil([&] { return countdown.timerWarning; }, 0.5));
        return countdown;
    }
    Color32 LabelColor() { return Find("timerPanel/text")->GetComponent<kw::Text>()->color; }
    bool Pulsing() { return Find("timerWarning")->GetComponent<Animation>()->enabled(); }
    int WarningsHeard() {
        int count = 0;
        for (const auto& clip : Heard(NewSounds())) count += clip == "timerWarning";
        return count;
    }
};

TEST_F(CountdownTest, TheLabelReadsZeroUntilItTicksThenTheCappedSeconds) {
    struct Case {
        int level;
        const char* station;
        float levelTime;
        const char* first;
    };
    const Case cases[] = {
        {1, "LevelsObject[0]/squatStation", 60, "0:59"},
        {5, "LevelsObject[4]/bicepStation", 120, "1:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameConstants::ResetToProcessStart();  // a fresh game state for each case
        SetPref(PrefKeys::PlayerInfo, 1);
        StartLevel(c.level);
        Seconds(1);
        Countdown& countdown = *Live<Countdown>();
        EXPECT_FALSE(countdown.stratCountDown);
        EXPECT_EQ(countdown.timeLeft, c.levelTime);
        EXPECT_EQ(Text("timerPanel/text"), "0:00");

        countdown.stratCountDown = true;  // as standing at the station does
        Seconds(0.3);
        EXPECT_EQ(Text("timerPanel/text"), c.first);
    }
}

TEST_F(CountdownTest, TheWarningComesOnBelowElevenSecondsWhileTheLabelStillReadsEleven) {
    Countdown& countdown = WarningAt(11);
    EXPECT_LT(countdown.seconds, 11.0f);
    EXPECT_GT(countdown.seconds, 10.9f);
    EXPECT_EQ(LabelColor(), kOrange);
    EXPECT_TRUE(Pulsing());
    Frames(13);  // the label's next refresh
    EXPECT_EQ(Text("timerPanel/text"), "0:11");

    NewSounds();
    Seconds(3.05);
    EXPECT_EQ(WarningsHeard(), 3);  // once a second
}

TEST_F(CountdownTest, ExtraTimeDuringTheWarningKeepsItOnUntilBelowAMinute) {
    Countdown& countdown = WarningAt(8);
    countdown.AddTimeOne();  // the bridge's test switch pays at once
    EXPECT_NEAR(countdown.timeLeft, 68, 0.2);

    Seconds(7);  // just over a minute left
    EXPECT_TRUE(countdown.timerWarning);
    EXPECT_EQ(LabelColor(), kOrange);
    NewSounds();
    Seconds(1);
    EXPECT_GE(WarningsHeard(), 1);

    Seconds(1);  // below a minute: 0:59 is no warning
    EXPECT_FALSE(countdown.timerWarning);
    EXPECT_EQ(LabelColor(), Color32::White());
    EXPECT_FALSE(Pulsing());
    NewSounds();
    Seconds(2);
    EXPECT_EQ(WarningsHeard(), 0);
}

TEST_F(CountdownTest, ExtraTimeAfterTheStopOnlyRaisesTheTimeLeft) {
    Countdown& countdown = AtStation(1, "LevelsObject[0]/squatStation");
    countdown.timeLeft = 0.05f;
    Seconds(0.2);
    ASSERT_TRUE(countdown.stop);
    ASSERT_TRUE(countdown.levelCheck);
    const float stoppedAt = countdown.timeLeft;
    const std::optional<std::string> label = Text("timerPanel/text");

    countdown.AddTimeOne();
    EXPECT_FLOAT_EQ(countdown.timeLeft, stoppedAt + 60);
    Seconds(1);
    EXPECT_TRUE(countdown.stop);
    EXPECT_FLOAT_EQ(countdown.timeLeft, stoppedAt + 60);
    EXPECT_EQ(Text("timerPanel/text"), label);
}

// "+60" says it worked: the minute paid shows as a flash beside the timer, in
// the player's language, for a moment; a minute not paid shows nothing.
TEST_F(CountdownTest, PaidExtraTimeFlashesBesideTheTimerInThePlayersLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"en", "+60 s"}, {"zh", "+60 秒"}};
    for (const auto& [lang, flash] : cases) {
        SCOPED_TRACE(lang);
        LocalizationManager::GetInstance(engine()).setLang(lang);
        AtStation(1, "LevelsObject[0]/squatStation");
        EXPECT_FALSE(Active("timeAdded"));
        ASSERT_TRUE(Click("AddTimeOne"));  // the bridge's test switch pays at once
        EXPECT_TRUE(Active("timeAdded"));
        EXPECT_EQ(Text("timeAdded"), flash);
        Seconds(1.5);
        EXPECT_TRUE(Active("timeAdded"));
        Seconds(1);
        EXPECT_FALSE(Active("timeAdded"));
    }
    Host("hw").TakeNew();  // from now on the host answers, and has not yet
    Live<Countdown>()->AddTimeOne();
    Frames(2);
    EXPECT_FALSE(Active("timeAdded")) << "asked for, not paid";
}

// The pause holds the countdown by itself, not only through the clock it stops:
// the time scale is the engine's, for any screen to set again.
TEST_F(CountdownTest, APausedGameHoldsTheCountdownWhateverTheTimeScale) {
    Countdown& countdown = AtStation(1, "LevelsObject[0]/squatStation");
    ASSERT_TRUE(Click("PauseButton_OnClick"));
    engine().time().timeScale = 1;
    const float held = countdown.timeLeft;
    Seconds(2);
    EXPECT_EQ(countdown.timeLeft, held);

    ASSERT_TRUE(Click("ResumeButton_OnClick"));
    Seconds(1);
    EXPECT_NEAR(countdown.timeLeft, held - 1, 0.05);
}

// A scene of a countdown alone: no controller turns a level number of 0 into 1.
TEST_F(CountdownTest, ALevelNumberOfZeroGivesAThousandSeconds) {
    engine().RegisterScene("countdownOnly", [](Scene& scene) { scene.CreateObject("timer").AddComponent<Countdown>(); });
    GameConstants::levelNo = 0;
    LoadScene("countdownOnly");
    Countdown& countdown = *Live<Countdown>();
    EXPECT_FALSE(countdown.stop);
    EXPECT_EQ(countdown.timeLeft, 1000.0f);
}

}  // namespace
}  // namespace kw::testing
