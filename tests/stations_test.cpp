// The player at the stations, the pool and the gym owner's table.
#include <vector>

#include "GameFixture.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/PlayerScript.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Text.h"
#include "platform/ThirdPersonController.h"
#include "scenes/WorldBuilder.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

// Opens a level and then moves the player by writing its position, without walking. Start has to
// run before the other helpers, because it fills in gamePlay and player.
class StationsTest : public GameTest {
protected:
    // PlayerInfo is stored before the level loads, so the scene starts with it in place. The
    // default 1 stands for a member who has already been through the intake form.
    void Start(int level, int playerInfo = 1) {
        SetPref(PrefKeys::PlayerInfo, playerInfo);
        StartLevel(level);
        // A new member on level 1 meets the owner's table first, so no objective is open and there
        // is no OK button to click.
        if (level != 1 || playerInfo != 0) {
            ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        }
        gamePlay = Live<GamePlayScript>();
        player = gamePlay->currentPlayer;
    }
    // Writing the position alone triggers nothing: the entry is noticed while the frames run.
    // Tests that measure time pass their own frame count.
    void StepInto(const char* volume, int frames = 2) {
        GameObject* target = Find(volume);
        ASSERT_NE(target, nullptr) << volume;
        player->transform().setPosition(target->transform().position());
        Frames(frames);
    }
    // A trigger reacts to entering, so the player has to leave it before it can be entered again.
    void StepOut() {
        player->transform().setPosition({0, 0, -13});
        Frames(2);
    }
    // Stopped needs both halves: the input no longer moves the player, and the body no longer
    // answers to forces.
    bool Stopped() { return !player->GetComponent<ThirdPersonInput>()->moveCheck && player->GetComponent<Rigidbody>()->isKinematic; }
    Animator& animator() { return *player->GetComponent<Animator>(); }

    GamePlayScript* gamePlay = nullptr;
    GameObject* player = nullptr;
};

TEST_F(StationsTest, EveryStationEntryRestartsTheCountdownFromTheFullTime) {
    Start(1);
    StepInto("LevelsObject[0]/squatStation");
    Countdown& countdown = *gamePlay->countDown;
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(Active("StartExerciseDailoug"));
    EXPECT_TRUE(animator().GetBool("squat"));
    Seconds(10);
    // Ten of the 60 seconds have gone; the tolerance covers the two frames that StepInto ran.
    EXPECT_NEAR(countdown.timeLeft, 50, 0.1);

    StepOut();
    StepInto("LevelsObject[0]/squatStation");
    // Two frames at 60 a second leave about 59.97, inside the tolerance. A countdown that merely
    // went on would read about 50.
    EXPECT_NEAR(countdown.timeLeft, 60, 0.05);
}

TEST_F(StationsTest, AStationTagWithoutAnimatorParameterStillStopsAndTimes) {
    Start(4);
    // Level 4 is entry 3 of LevelsObject, so the extra station hangs under the level that is
    // running.
    MakeTrigger(*Find("LevelsObject[3]"), "stretchStation", "stretch", {2, 0, 0}, {1.4f, 2, 1.4f}).center = {0, 1, 0};
    Frames(1);
    // Guards the premise: if the animator had this parameter, the test would no longer cover a tag
    // without one.
    ASSERT_FALSE(animator().HasParameter("stretch"));
    StepInto("stretchStation", 3);
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(Active("StartExerciseDailoug"));
    EXPECT_TRUE(gamePlay->countDown->stratCountDown);
    // Below 60 shows that the time is really running, not just set.
    EXPECT_LT(gamePlay->countDown->timeLeft, 60.0f);
    EXPECT_EQ(player->transform().position(), Find("stretchStation")->transform().position());
}

TEST_F(StationsTest, WithoutTapsTheExercisePlaysSlowlyAndStillCounts) {
    Start(1);
    StepInto("LevelsObject[0]/squatStation");
    EXPECT_FLOAT_EQ(animator().speed, 0.2f);
    Seconds(13);  // two repetitions at a fifth of the speed
    EXPECT_EQ(gamePlay->exerciseCounterValue, 2);
    EXPECT_EQ(Text("CounterIncrementText"), "2");
}

TEST_F(StationsTest, AfterTheLevelEndsStationsDoNothingButThePoolStillTakesThePlayer) {
    Start(1);
    // Set after Start, so that loading the level cannot overwrite it.
    GameConstants::isGameOver = true;
    StepInto("LevelsObject[0]/squatStation");
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Active("StartExerciseDailoug"));
    EXPECT_FALSE(animator().GetBool("squat"));
    EXPECT_FALSE(gamePlay->countDown->stratCountDown);

    // Clears the game-over flag, so level 3 opens as a normal run before the flag is set again.
    GameConstants::ResetToProcessStart();
    Start(3);
    GameConstants::isGameOver = true;
    StepInto("poolWater");
    EXPECT_TRUE(gamePlay->exericesBarCheck);
    EXPECT_TRUE(Active("exericesFilBar"));
    EXPECT_TRUE(animator().GetBool("Water"));
    // The pool moves the player to its own spot, away from the trigger position that StepInto
    // wrote.
    EXPECT_EQ(player->transform().position(), Find("poolPostion")->transform().position());
}

TEST_F(StationsTest, PoolEdgesAreTriggersForTheFirstSecondAndSolidAfter) {
    Start(3);
    std::vector<Collider*> edges;
    Find("poolCollider")->GetComponentsInChildren(edges);
    ASSERT_EQ(edges.size(), 4u);
    auto triggers = [&] {
        int n = 0;
        // Adding the flags counts the edges that are still triggers, from 4 down to 0.
        for (Collider* edge : edges) n += edge->isTrigger;
        return n;
    };
    StepInto("poolWater", 1);
    EXPECT_FALSE(Find("outPollCollider")->GetComponent<Collider>()->enabled());
    // One frame plus 0.9 s is about 0.92 s after entry, just short of the switch; the next 0.2 s
    // brings it to about 1.12 s.
    Seconds(0.9);
    EXPECT_EQ(triggers(), 4);
    Seconds(0.2);
    EXPECT_EQ(triggers(), 0);
}

TEST_F(StationsTest, TheTableStartsTheStoryOnce) {
    Start(1, /*playerInfo=*/0);
    // Must be set before the table is reached, since the story takes its first message from this
    // text.
    gamePlay->storyText->text = "Welcome to the gym.";
    StepInto("tableCollider");
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(Active("story_Dailoug"));
    EXPECT_EQ(gamePlay->Story_CheckCount, 1);
    EXPECT_EQ(gamePlay->message, "Welcome to the gym.");
    EXPECT_TRUE(gamePlay->gymOwner->GetComponent<Animator>()->GetBool("idle"));
    EXPECT_FALSE(gamePlay->countDown->stratCountDown);  // the table is no station
    EXPECT_EQ(Find("tableCollider"), nullptr);

    StepOut();
    // Find no longer returns the table, so StepInto cannot be used and the second visit goes to
    // coordinates.
    player->transform().setPosition({7.5f, 0, -11});
    Frames(3);
    EXPECT_EQ(gamePlay->Story_CheckCount, 1);
}

}  // namespace
}  // namespace kw::testing
