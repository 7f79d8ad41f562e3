/*
 * Drives a small world frame by frame and checks how animation plays in it: the state-driven
 * Animator first, then the older Animation component that plays a single clip. A Stage builds a
 * world with one player, whose animator runs the controller from PlayerController and whose
 * EventLog records the calls that clip events make. Tests set parameters or speed, let the driver
 * run some frames or seconds, then read back state name, clip time, pose or log. The clips are
 * simple enough for each expected number to be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "world_fixture.h"

namespace kw::test {
namespace {

// Counts the named calls that reach its object.
struct EventLog : Component {
    std::vector<std::string> calls;
    bool ReceiveMessage(std::string_view method) override {
        calls.emplace_back(method);
        return true;
    }
    // The result is long, like Case::events, so the two compare without a signed/unsigned
    // mismatch.
    long count(std::string_view method) const { return std::count(calls.begin(), calls.end(), method); }
};

// Only the given joint turns; the others keep the default pose.
Pose Bent(Joint joint, float degrees, glm::vec3 axis = {1, 0, 0}) {
    Pose p;
    p[joint] = glm::angleAxis(glm::radians(degrees), axis);
    return p;
}

// The spine bends to 60 degrees at half the length and is back at rest at the end, so a loop joins
// without a jump. A 2 s clip has its full bend at 1 s.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->poses = {{0, Pose()}, {length * 0.5f, Bent(Joint::Spine, 60)}, {length, Pose()}};
    clip->events = std::move(events);
    return clip;
}

// The player's animator in small: a squat state on the bool "squat", walking
// on "InputVertical" above 0.1, idle otherwise.
std::shared_ptr<AnimatorController> PlayerController() {
    auto c = std::make_shared<AnimatorController>();
    c->bools = {{"squat", false}, {"Water", false}};
    c->floats = {{"InputVertical", 0.0f}};
    // The order is the priority: Squat stands before Walk, so it wins when both conditions hold.
    // Its event sits at 1.8 s of 2 s.
    c->states = {
        {"Squat", Clip("squat", 2.0f, {{1.8f, "exerciseCounterValueEvent"}}), AnimatorCondition::IfTrue("squat")},
        {"Walk", Clip("walk", 1.0f), AnimatorCondition::Above("InputVertical", 0.1f)},
    };
    c->defaultState = {"Idle", Clip("idle", 3.0f), {}};
    return c;
}

// The members are initialised in the order they are declared, so the world must stay first: the
// player is made in its scene, and both components are added to that player.
struct Stage {
    World w;
    GameObject& player;
    Animator& animator;
    EventLog& events;
    explicit Stage(const char* name)
        : w(name),
          player(w.scene().CreateObject("Player")),
          animator(player.AddComponent<Animator>()),
          events(player.AddComponent<EventLog>()) {
        animator.setController(PlayerController());
    }
};

// A repetition event at 0.9 of the clip fires once per pass of the clip, as
// often as the speed makes the clip pass, and never while the speed is 0.
TEST(WorldAnimator, AnEventFiresOncePerLoopAtAnySpeed) {
    struct Case {
        float speed;
        long events;  // in 20 s of play of a 2 s clip
    };
    // Expected events are 20 s times speed, divided by the 2 s clip. At 0.2 the clip advances 4 s,
    // passing the event at 1.8 and 3.8. The last event comes 0.2 clip seconds before the end, so a
    // small rounding of the frame times can't change the count.
    for (const Case& c : {Case{1, 10}, Case{2, 20}, Case{0.5f, 5}, Case{0.2f, 2}, Case{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed);
        Stage s("kw-world-events");
        s.animator.SetBool("squat", true);
        s.animator.speed = c.speed;
        s.w.driver().Seconds(20);
        EXPECT_EQ(s.events.count("exerciseCounterValueEvent"), c.events);
        // The total matches too, so no call under another name reached the object.
        EXPECT_EQ(s.events.calls.size(), static_cast<size_t>(c.events));
    }
}

TEST(WorldAnimator, NoClipTimeOrEventsAtTimeScaleZero) {
    Stage s("kw-world-events-paused");
    s.animator.SetBool("squat", true);
    // Stops short of the event at 1.8 s, so the log is still empty when time is frozen.
    s.w.driver().Seconds(1.5);
    const float before = s.animator.stateTime();
    s.w.engine().time().timeScale = 0;
    s.w.driver().Seconds(5);
    EXPECT_EQ(s.animator.stateTime(), before);
    EXPECT_TRUE(s.events.calls.empty());
    s.w.engine().time().timeScale = 1;
    // Clip time goes from 1.5 to 2.0 s and passes 1.8 once.
    s.w.driver().Seconds(0.5);
    EXPECT_EQ(s.events.count("exerciseCounterValueEvent"), 1);
}

TEST(WorldAnimator, AnUnknownParameterChangesNothing) {
    Stage s("kw-world-params");
    s.animator.SetBool("squat", true);
    s.animator.SetFloat("InputVertical", 0.7f);
    s.w.driver().Frames(30);
    const float time = s.animator.stateTime();

    s.animator.SetBool("bench", true);          // a station the player has no state for
    s.animator.SetFloat("Speed", 3.0f);
    s.animator.SetBool("InputVertical", false);  // a float, not a bool
    s.animator.SetFloat("squat", 0.0f);          // a bool, not a float
    EXPECT_FALSE(s.animator.HasParameter("bench"));
    EXPECT_FALSE(s.animator.GetBool("bench"));
    EXPECT_EQ(s.animator.GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(s.animator.GetBool("squat"));
    EXPECT_EQ(s.animator.GetFloat("InputVertical"), 0.7f);

    s.w.driver().Frames(1);
    EXPECT_EQ(s.animator.currentStateName(), "Squat");
    // A restart would leave one frame on the clock, far below the half second played before.
    EXPECT_GT(s.animator.stateTime(), time);  // the same state played on
}

TEST(WorldAnimator, TheFirstStateWhoseConditionHoldsPlays) {
    struct Case {
        bool squat;
        float inputVertical;
        const char* state;
    };
    // The threshold is strict: 0.1 itself still idles and 0.11 walks. In the last case both
    // conditions hold and the earlier state plays.
    const Case cases[] = {
        {false, 0.0f, "Idle"},  {false, 0.1f, "Idle"}, {false, 0.11f, "Walk"},
        {true, 0.0f, "Squat"},  {true, 1.0f, "Squat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "squat " << c.squat << ", InputVertical " << c.inputVertical);
        Stage s("kw-world-states");
        s.animator.SetBool("squat", c.squat);
        s.animator.SetFloat("InputVertical", c.inputVertical);
        s.w.driver().Frames(1);
        EXPECT_EQ(s.animator.currentStateName(), c.state);
    }
}

TEST(WorldAnimator, AChangeOfStateRestartsTheNewClip) {
    Stage s("kw-world-restart");
    s.animator.SetFloat("InputVertical", 1.0f);
    s.w.driver().Frames(40);  // walking 0.67 s into its 1 s clip
    s.animator.SetBool("squat", true);
    s.w.driver().Frames(1);
    EXPECT_EQ(s.animator.currentStateName(), "Squat");
    // The new state already advances in the frame that enters it. Time carried over from the walk
    // would read about 0.68 s.
    EXPECT_NEAR(s.animator.stateTime(), 1.0f / 60.0f, 1e-5f);
    s.animator.SetBool("squat", false);
    s.w.driver().Frames(1);
    EXPECT_EQ(s.animator.currentStateName(), "Walk");
    // InputVertical is still 1, so the walk returns, but from its start and not from the 0.67 s it
    // had reached.
    EXPECT_NEAR(s.animator.stateTime(), 1.0f / 60.0f, 1e-5f);
}

TEST(WorldAnimator, ThePoseIsInterpolatedBetweenKeys) {
    Stage s("kw-world-pose");
    s.animator.SetBool("squat", true);
    s.w.driver().Frames(30);  // 0.5 s: halfway to the key of 60 degrees at 1 s
    const glm::quat spine = s.animator.currentPose()[Joint::Spine];
    EXPECT_NEAR(glm::degrees(glm::angle(spine)), 30.0f, 0.1f);
    EXPECT_EQ(s.animator.currentPose()[Joint::Head], glm::quat(1, 0, 0, 0));
}

TEST(WorldAnimator, JointFramesCarryChildrenWithTheirParents) {
    const auto rest = JointFrames(Pose());
    // Column 3 of a joint's matrix is its position.
    const glm::vec3 knee(rest[static_cast<int>(Joint::LowerLegL)][3]);
    EXPECT_NEAR(knee.y, 0.45f, 1e-5f);
    EXPECT_LT(knee.x, 0.0f);  // the character's left is -x

    // Lifting the thigh forward by 90 degrees puts the knee in front of the hip.
    const auto lifted = JointFrames(Bent(Joint::UpperLegL, -90));
    const glm::vec3 hip(lifted[static_cast<int>(Joint::UpperLegL)][3]);
    const glm::vec3 liftedKnee(lifted[static_cast<int>(Joint::LowerLegL)][3]);
    EXPECT_NEAR(liftedKnee.y, hip.y, 1e-5f);
    EXPECT_NEAR(liftedKnee.z - hip.z, 0.45f, 1e-5f);
}

TEST(WorldAnimator, AHandlerThatSwitchesTheAnimatorOffStopsTheRestOfItsEvents) {
    struct Stopper : Component {
        int calls = 0;
        bool ReceiveMessage(std::string_view) override {
            ++calls;
            gameObject().GetComponent<Animator>()->setEnabled(false);
            return true;
        }
    };
    World w("kw-world-stopper");
    GameObject& o = w.scene().CreateObject("Owner");
    auto& animator = o.AddComponent<Animator>();
    auto& stopper = o.AddComponent<Stopper>();
    auto c = std::make_shared<AnimatorController>();
    // One frame, about 0.017 s, is longer than the whole clip, so both events fall due in the
    // first update. The handler disables the animator on "a", and "b" must then not arrive.
    c->defaultState = {"Idle", Clip("idle", 0.01f, {{0.002f, "a"}, {0.006f, "b"}}), {}};
    animator.setController(c);
    w.driver().Frames(3);  // each frame passes both events
    EXPECT_EQ(stopper.calls, 1);
}

// The short objective bar: slid in by playing forward, out by playing from
// the end at speed -1, which stops at 0.
TEST(WorldLegacyAnimation, PlayedBackwardsFromItsEndItStopsAtZero) {
    World w("kw-world-legacy");
    GameObject& bar = w.scene().CreateObject("ShortObjectiveBar");
    bar.transform().localPosition = {400, 300, 0};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "ShowObjectiveBar";
    clip->length = 0.5f;
    clip->loop = false;
    // Key positions are offsets from where the bar started: 400 - 300 gives 100 at the end.
    clip->transforms = {{0, {0, 0, 0}}, {0.5f, {-300, 0, 0}}};
    auto& anim = bar.AddComponent<Animation>();
    anim.clip = clip;

    EXPECT_TRUE(anim.Play("ShowObjectiveBar"));
    w.driver().Seconds(1);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.time, 0.0f);  // rewound, the end pose kept
    EXPECT_NEAR(bar.transform().localPosition.x, 100.0f, 1e-3f);

    // The finished clip was rewound to 0, where backward play would have nothing left to run, so
    // the time is put at the end before Play.
    anim.time = anim.length();
    anim.speed = -1;
    anim.Play();
    w.driver().Seconds(0.25);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(anim.time, 0.25f, 1e-4f);
    // Halfway back the offset is -150, counted from the original 400 and not from the 100 where
    // the bar stood when Play was called again.
    EXPECT_NEAR(bar.transform().localPosition.x, 250.0f, 0.1f);
    w.driver().Seconds(1);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.time, 0.0f);
    EXPECT_NEAR(bar.transform().localPosition.x, 400.0f, 1e-3f);
    // An unknown clip name is refused and starts nothing.
    EXPECT_FALSE(anim.Play("SomethingElse"));
    EXPECT_FALSE(anim.isPlaying());
}

TEST(WorldLegacyAnimation, ALoopingSwingTurnsItsObjectAndHoldsWhileDisabled) {
    World w("kw-world-swing");
    GameObject& bag = w.scene().CreateObject("PunchingBag");
    bag.transform().setEulerAngles({0, 90, 0});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Swing";
    clip->length = 1.0f;
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    clip->transforms = {{0, {}, glm::quat(1, 0, 0, 0)}, {0.5f, {}, tilt}, {1.0f, {}, glm::quat(1, 0, 0, 0)}};
    auto& anim = bag.AddComponent<Animation>();
    anim.clip = clip;
    anim.Play();
    w.driver().Seconds(2.5);  // two and a half swings: at the far end
    EXPECT_TRUE(anim.isPlaying());
    // The rest rotation comes first and the tilt second, so the bag tilts about its own turned
    // axis. Swapping the factors gives another rotation.
    const glm::quat swung = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * tilt;
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(bag.transform().localRotation, swung)), 1.0f, 1e-4f);

    anim.setEnabled(false);
    const float held = anim.time;
    w.driver().Seconds(0.3);
    EXPECT_EQ(anim.time, held);
}

}  // namespace
}  // namespace kw::test
