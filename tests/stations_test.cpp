// The player at the stations, the pool and the gym owner's table.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "GameFixture.h"
#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/PlayerScript.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Joystick.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "engine/Toggle.h"
#include "scenes/WorldBuilder.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

// Plays a level in the real game but moves the player by setting the position, so no test has to
// walk to a station. Start fills both pointers and must run before the other helpers; a test that
// opens a second level calls it again to get the new objects.
class StationsTest : public GameTest {
protected:
    void Start(int level, int playerInfo = 1) {
        // The preference is written before the level opens, so the level already finds it when it
        // starts.
        SetPref(PrefKeys::PlayerInfo, playerInfo);
        StartLevel(level);
        // Level 1 with playerInfo 0 is the one combination that opens without an objective box to
        // confirm; there the story at the table comes first.
        if (level != 1 || playerInfo != 0) {
            ASSERT_TRUE(Click("OkObjectiveButton_OnClick"));
        }
        gamePlay = Live<GamePlayScript>();
        player = gamePlay->currentPlayer;
    }
    void StepInto(const char* volume, int frames = 2) {
        GameObject* target = Find(volume);
        ASSERT_NE(target, nullptr) << volume;
        player->transform().setPosition(target->transform().position());
        // Setting the position only moves the player. The frames that follow let the game notice
        // the trigger and react.
        Frames(frames);
    }
    void StepOut() {
        // A spot away from the station, so that the next StepInto counts as a new entry.
        player->transform().setPosition({0, 0, -13});
        Frames(2);
    }
    // Stopping takes two things: the input no longer moves the player, and the body no longer
    // answers to physics.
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
    // Level 1 gives 60 seconds, so ten seconds of play leave about 50; the tolerance covers the
    // frames spent stepping in.
    EXPECT_NEAR(countdown.timeLeft, 50, 0.1);

    StepOut();
    StepInto("LevelsObject[0]/squatStation");
    // Two frames at 60 a second use about 0.03 s, which fits the tolerance of 0.05. A countdown
    // that merely resumed would read about 50.
    EXPECT_NEAR(countdown.timeLeft, 60, 0.05);
}

TEST_F(StationsTest, AStationTagWithoutAnimatorParameterStillStopsAndTimes) {
    Start(4);
    // Levels count from 1 and this array from 0, so level 4 is element 3. The added station
    // carries a tag that the animator does not know.
    MakeTrigger(*Find("LevelsObject[3]"), "stretchStation", "stretch", {2, 0, 0}, {1.4f, 2, 1.4f}).center = {0, 1, 0};
    Frames(1);
    // The test means something only while the animator lacks this parameter, so it stops here if
    // one is ever added.
    ASSERT_FALSE(animator().HasParameter("stretch"));
    StepInto("stretchStation", 3);
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(Active("StartExerciseDailoug"));
    EXPECT_TRUE(gamePlay->countDown->stratCountDown);
    // The flag alone could be set on a clock that stands still; a value under the full 60 shows
    // that time is running.
    EXPECT_LT(gamePlay->countDown->timeLeft, 60.0f);
    EXPECT_EQ(player->transform().position(), Find("stretchStation")->transform().position());
}

TEST_F(StationsTest, WithoutTapsTheExercisePlaysSlowlyAndStillCounts) {
    Start(1);
    StepInto("LevelsObject[0]/squatStation");
    EXPECT_FLOAT_EQ(animator().speed, 0.2f);
    // 13 s at speed 0.2 play 2.6 s of the exercise, enough for two repetitions but not for a
    // third.
    Seconds(13);  // two repetitions at a fifth of the speed
    EXPECT_EQ(gamePlay->exerciseCounterValue, 2);
    EXPECT_EQ(Text("CounterIncrementText"), "2");
}

TEST_F(StationsTest, MoveAlongAsksForTheSensorsOnlyWhileItPlaysASetAndTheBoxSaysHowToPlayInEitherMode) {
    // Both preferences are set before the level opens, so the station starts in move-along mode
    // with English texts.
    SetPref(PrefKeys::movealong, 1);
    SetPref(PrefKeys::lang, std::string("en"));
    Start(1);
    // A reference to the live feed, so each wanted() below reads the current state and not a copy.
    const MotionFeed& motion = engine().input().motion();
    EXPECT_FALSE(motion.wanted()) << "walking about the gym";
    StepInto("LevelsObject[0]/squatStation");
    EXPECT_TRUE(motion.wanted());
    EXPECT_EQ(Text("moveAlongStatus"), "No motion sensor found: allow a phone's motion access or connect a controller with a gyroscope, or switch Move along off and tap");
    EXPECT_TRUE(Active("recalibrate_Button"));

    Toggle& mode = *Find("moveAlong_Toggle")->GetComponent<Toggle>();
    mode.setIsOn(false);
    // The frame gives the game time to follow the switch before the status line and the sensor
    // request are read.
    Frames(1);
    EXPECT_FALSE(motion.wanted()) << "tap mode";
    EXPECT_EQ(Text("moveAlongStatus"), "Switch on to count your own repetitions with a phone's or a controller's motion sensor");
    EXPECT_FALSE(Active("recalibrate_Button"));

    mode.setIsOn(true);
    Frames(1);
    EXPECT_TRUE(motion.wanted());
    // One second more than the level's 60, so the countdown runs out and ends the game during the
    // set.
    Seconds(61);
    ASSERT_TRUE(GameConstants::isGameOver);
    EXPECT_FALSE(motion.wanted()) << "the set is over";
}

TEST_F(StationsTest, AfterTheLevelEndsStationsDoNothingButThePoolStillTakesThePlayer) {
    Start(1);
    // Set by hand to stand for a finished level, without playing one to its end.
    GameConstants::isGameOver = true;
    StepInto("LevelsObject[0]/squatStation");
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Active("StartExerciseDailoug"));
    EXPECT_FALSE(animator().GetBool("squat"));
    EXPECT_FALSE(gamePlay->countDown->stratCountDown);

    // The flag set above is process-wide, so it is cleared before level 3 opens.
    GameConstants::ResetToProcessStart();
    Start(3);
    GameConstants::isGameOver = true;
    StepInto("poolWater");
    // Unlike a station, the pool does not look at isGameOver: it shows its bar, starts the
    // swimming animation and moves the player to its own start point.
    EXPECT_TRUE(gamePlay->exericesBarCheck);
    EXPECT_TRUE(Active("exericesFilBar"));
    EXPECT_TRUE(animator().GetBool("Water"));
    EXPECT_EQ(player->transform().position(), Find("poolPostion")->transform().position());
}

TEST_F(StationsTest, PoolEdgesAreTriggersForTheFirstSecondAndSolidAfter) {
    Start(3);
    std::vector<Collider*> edges;
    Find("poolCollider")->GetComponentsInChildren(edges);
    ASSERT_EQ(edges.size(), 4u);
    auto triggers = [&] {
        int n = 0;
        // Adds a bool as 0 or 1, so the result is the number of edges that still let the player
        // through.
        for (Collider* edge : edges) n += edge->isTrigger;
        return n;
    };
    // Only one frame, to keep the timing tight: with the 0.9 s below about 0.92 s have passed,
    // still inside the first second, and 0.2 s more makes about 1.12.
    StepInto("poolWater", 1);
    EXPECT_FALSE(Find("outPollCollider")->GetComponent<Collider>()->enabled());
    Seconds(0.9);
    EXPECT_EQ(triggers(), 4);
    Seconds(0.2);
    EXPECT_EQ(triggers(), 0);
}

// What a player sees of the swimmer: the drawn body's joints and limb ends in the world.
struct SwimmerShape {
    std::vector<glm::vec3> points;
    glm::vec3 hips, headTop, face;  // face: the way the head looks
};

SwimmerShape ShapeOf(GameObject& player) {
    const Humanoid& humanoid = *player.GetComponent<Humanoid>();
    // The scale is applied before the player's own transform, so joint frames and limb lengths
    // grow to the figure's height and are then placed in the world.
    const glm::mat4 placed = glm::scale(player.transform().localToWorld(), glm::vec3(humanoid.look.height));
    const auto frames = JointFrames(humanoid.pose());
    SwimmerShape shape;
    for (int j = 0; j < kJointCount; ++j) {
        const auto joint = static_cast<Joint>(j);
        // Spine and head extend upward from their joint, the other parts hang down from theirs.
        // The sign puts the second point at the far end of the part.
        const float up = joint == Joint::Spine || joint == Joint::Head ? 1.0f : -1.0f;
        const glm::mat4 frame = placed * frames[j];
        shape.points.emplace_back(frame * glm::vec4(0, 0, 0, 1));
        shape.points.emplace_back(frame * glm::vec4(0, up * RestOf(joint).length, 0, 1));
    }
    const glm::mat4 head = placed * frames[static_cast<int>(Joint::Head)];
    shape.hips = placed * frames[static_cast<int>(Joint::Hips)] * glm::vec4(0, 0, 0, 1);
    shape.headTop = head * glm::vec4(0, RestOf(Joint::Head).length, 0, 1);
    // A fourth component of 0 turns the vector without moving it, and normalizing removes the
    // height scale, so only the direction is left.
    shape.face = glm::normalize(glm::vec3(head * glm::vec4(0, 0, 1, 0)));
    return shape;
}

// In the water the swimmer lies face down at the surface, strokes with arms and
// legs, and swims lengths of a lane, clear of the rope: a press toward a side of
// the screen sends him that way, and held, he turns at the wall and comes back.
TEST_F(StationsTest, TheSwimmerLiesFaceDownAtTheSurfaceInALaneClearOfTheRope) {
    Start(3);
    GameObject& pool = *Find("LevelsObject[2]");
    std::vector<GameObject*> floats;
    for (Transform* child : pool.transform().children())
        if (child->gameObject().name() == "laneFloat") floats.push_back(&child->gameObject());
    // With no floats found, the check for a clear lane would pass without testing anything.
    ASSERT_FALSE(floats.empty());
    const Transform& water = Find("LevelsObject[2]/water")->transform();
    // The position is the middle of the water block, so the surface lies half its height above.
    const float surface = water.position().y + water.lossyScale().y / 2;

    StepInto("poolWater");
    // Arm and leg swings are measured as the turn away from this pose, taken just after he enters
    // the water.
    const Pose first = player->GetComponent<Humanoid>()->pose();
    float armSwing = 0, legSwing = 0;
    auto check = [&] {
        const SwimmerShape s = ShapeOf(*player);
        const glm::vec3 axis = s.headTop - s.hips;
        // Rise over length is the sine of the body's tilt, and 15 degrees give about 0.26. A body
        // 1 long may thus rise 0.2 from hips to head but not 0.3.
        EXPECT_LT(std::abs(axis.y) / glm::length(axis), std::sin(glm::radians(15.0f))) << "lying, not upright";
        EXPECT_LT(s.face.y, -0.6f) << "face down";
        const float middle = (s.hips.y + s.headTop.y) / 2;
        EXPECT_GT(middle, surface - 0.2f) << "at the surface, not under it";
        EXPECT_LT(middle, surface + 0.05f) << "in the water, not over it";
        // The bounds start inside out, so the first point sets both. They are seen from above: the
        // second component holds the world's z.
        glm::vec2 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : s.points) {
            low = glm::min(low, glm::vec2(p.x, p.z) - 0.1f);  // the limbs' own thickness
            high = glm::max(high, glm::vec2(p.x, p.z) + 0.1f);
        }
        for (GameObject* f : floats) {
            const glm::vec3 at = f->transform().position();
            const float r = f->transform().lossyScale().x / 2;
            // Compares the float's square with the body's rectangle on the ground plane. Height is
            // ignored, so passing over or under the rope also counts as touching.
            const bool overlaps = at.x + r > low.x && at.x - r < high.x && at.z + r > low.y && at.z - r < high.y;
            EXPECT_FALSE(overlaps) << "the rope float at " << at.x << "," << at.z << " lies in the body";
            if (overlaps) break;
        }
        const Pose pose = player->GetComponent<Humanoid>()->pose();
        armSwing = std::max(armSwing, glm::degrees(glm::angle(pose[Joint::UpperArmL] * glm::inverse(first[Joint::UpperArmL]))));
        legSwing = std::max(legSwing, glm::degrees(glm::angle(pose[Joint::UpperLegL] * glm::inverse(first[Joint::UpperLegL]))));
    };
    // Taken once, so every distance is measured along the same line even if the camera moves
    // later. Dropping y keeps it level with the water.
    const glm::vec3 right = Live<Camera>()->transform().right();
    auto screenX = [&] { return glm::dot(player->transform().position(), glm::normalize(glm::vec3(right.x, 0, right.z))); };
    // Held for `seconds`: how far he went toward the screen's right, at his farthest and at the end.
    auto swim = [&](float way, double seconds, float& farthest) {
        const float from = screenX();
        farthest = 0;
        Live<Joystick>()->Hold({way, 0});
        // Short slices let check see many phases of the stroke, and let farthest catch the turning
        // point, which the end position alone would miss.
        for (double t = 0; t < seconds && !HasFailure(); t += 0.15) {
            Seconds(0.15);
            check();
            farthest = std::max(farthest, way * (screenX() - from));
        }
        Live<Joystick>()->Release();
        Seconds(0.2);  // let go: he floats where he is
        return way * (screenX() - from);
    };
    float farthest = 0;
    EXPECT_GT(swim(1, 0.75, farthest), 0.8f) << "swims the way steered";
    // Held long enough to reach the wall and return, he ends more than 1 unit short of his
    // farthest point.
    EXPECT_LT(swim(1, 1.5, farthest), farthest - 1.0f) << "turns at the wall and comes back";
    EXPECT_GT(swim(1, 0.75, farthest), 0.8f) << "coming back, a new press to the right turns him again";
    EXPECT_GT(armSwing, 150.0f) << "the arms stroke round";
    EXPECT_GT(legSwing, 15.0f) << "the legs kick";
}

TEST_F(StationsTest, TheTableStartsTheStoryOnce) {
    Start(1, /*playerInfo=*/0);
    // Set before he reaches the table, because the story takes its first page from this text and
    // empties the box for typing.
    gamePlay->storyText->text = "Welcome to the gym.";
    StepInto("tableCollider");
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(Active("story_Dailoug"));
    EXPECT_EQ(gamePlay->Story_CheckCount, 1);
    EXPECT_EQ(gamePlay->message, "Welcome to the gym.");
    EXPECT_TRUE(gamePlay->gymOwner->GetComponent<Animator>()->GetBool("idle"));
    EXPECT_FALSE(gamePlay->countDown->stratCountDown);  // the table is no station
    // The trigger is gone once used, so coming back to the same place cannot start the story
    // again.
    EXPECT_EQ(Find("tableCollider"), nullptr);

    StepOut();
    // The table can no longer be looked up by name, so the place is given as coordinates.
    player->transform().setPosition({7.5f, 0, -11});
    Frames(3);
    EXPECT_EQ(gamePlay->Story_CheckCount, 1);
}

}  // namespace
}  // namespace kw::testing
