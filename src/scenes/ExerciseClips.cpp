#include "scenes/ExerciseClips.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <string>
#include <utility>

namespace kw {

namespace {

// Rotations relative to the rest pose, in degrees. About x: a negative angle
// swings a hanging limb forward (-90: pointing ahead, -180: straight up) and a
// positive one bends the spine forward.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
// About y: a positive angle turns a limb pointing ahead toward the character's right (+x).
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

using Turns = std::initializer_list<std::pair<Joint, glm::quat>>;

Pose MakePose(Turns turns, float hipsDrop = 0) {
    Pose pose;
    for (const auto& [joint, rotation] : turns) pose[joint] = rotation;
    pose.rootOffset = {0, -hipsDrop, 0};
    return pose;
}

// A looping clip through `poses` spread evenly over `length`, back to the first at the end.
std::shared_ptr<AnimationClip> Loop(const std::string& name, float length, std::initializer_list<Pose> poses) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    const float step = length / static_cast<float>(poses.size());
    float time = 0;
    for (const Pose& pose : poses) {
        clip->poses.push_back({time, pose});
        time += step;
    }
    clip->poses.push_back({length, *poses.begin()});
    return clip;
}

// One repetition ends as the body returns to its starting pose.
constexpr float kRepetitionAt = 0.9f;  // of the clip's length

std::shared_ptr<AnimationClip> RepetitionLoop(const std::string& name, float length, std::initializer_list<Pose> poses) {
    auto clip = Loop(name, length, poses);
    clip->events.push_back({kRepetitionAt * length, "exerciseCounterValueEvent"});
    return clip;
}

const Pose kStand;

// ---- Station exercises ----------------------------------------------------

std::shared_ptr<AnimationClip> OverheadSquat() {
    const Turns armsUp = {{Joint::UpperArmL, Roll(-10) * Pitch(-175)}, {Joint::UpperArmR, Roll(10) * Pitch(-175)}};
    Pose top = MakePose(armsUp);
    Pose bottom = MakePose({}, 0.45f);
    for (const auto& [joint, rotation] : armsUp) bottom[joint] = rotation;
    bottom[Joint::Spine] = Pitch(25);
    bottom[Joint::UpperLegL] = bottom[Joint::UpperLegR] = Pitch(-95);
    bottom[Joint::LowerLegL] = bottom[Joint::LowerLegR] = Pitch(105);
    auto clip = RepetitionLoop("squat", clip_seconds::kSquat, {top, bottom});
    // The rod comes off the rack and goes overhead in the same instant, so the
    // hands never show two rods.
    clip->events.insert(clip->events.begin(), {{0.01f, "StartSquatRod"}, {0.01f, "OverHeadSquatRod"}});
    return clip;
}

// Both dumbbells from the thighs to the shoulders, the elbows coming forward
// and the body leaning back a little as the weight comes up.
std::shared_ptr<AnimationClip> BicepCurl() {
    const Pose down = MakePose({{Joint::UpperArmL, Roll(-8) * Pitch(-5)}, {Joint::UpperArmR, Roll(8) * Pitch(-5)}});
    const Pose up = MakePose({{Joint::Spine, Pitch(-8)},
                              {Joint::Head, Pitch(8)},
                              {Joint::UpperArmL, Pitch(-35)},
                              {Joint::UpperArmR, Pitch(-35)},
                              {Joint::LowerArmL, Pitch(-140)},
                              {Joint::LowerArmR, Pitch(-140)}});
    return RepetitionLoop("bicep", clip_seconds::kBicep, {down, up});
}

std::shared_ptr<AnimationClip> Punches() {
    const Turns guard = {{Joint::UpperArmL, Pitch(-60)}, {Joint::LowerArmL, Pitch(-100)},
                         {Joint::UpperArmR, Pitch(-60)}, {Joint::LowerArmR, Pitch(-100)}};
    // Each fist goes straight out toward the middle of the bag, the shoulders turning into it.
    Pose left = MakePose(guard);
    left[Joint::UpperArmL] = Yaw(12) * Pitch(-90);
    left[Joint::LowerArmL] = Pitch(0);
    left[Joint::Spine] = Yaw(18);
    Pose right = MakePose(guard);
    right[Joint::UpperArmR] = Yaw(-12) * Pitch(-90);
    right[Joint::LowerArmR] = Pitch(0);
    right[Joint::Spine] = Yaw(-18);
    return RepetitionLoop("punch", clip_seconds::kPunch, {MakePose(guard), left, MakePose(guard), right});
}

// Lying on the back, knees up, arms overhead; the trunk comes up with the
// arms reaching past the knees, and goes back down.
std::shared_ptr<AnimationClip> SitUps() {
    const Turns lying = {{Joint::Hips, Pitch(-90)},
                         {Joint::UpperLegL, Pitch(-50)}, {Joint::UpperLegR, Pitch(-50)},
                         {Joint::LowerLegL, Pitch(100)}, {Joint::LowerLegR, Pitch(100)},
                         {Joint::UpperArmL, Pitch(-160)}, {Joint::UpperArmR, Pitch(-160)}};
    Pose down = MakePose(lying, 0.8f);
    Pose up = down;
    up[Joint::Spine] = Pitch(75);
    up[Joint::Head] = Pitch(15);
    up[Joint::UpperArmL] = up[Joint::UpperArmR] = Pitch(-70);  // reaching past the knees
    return RepetitionLoop("situp", clip_seconds::kSitUp, {down, up});
}

// Face down, the body a straight line from the feet: straight arms at the top,
// the chest down at the mat with the elbows out at the bottom. The hips rise
// and fall so the feet stay planted (hips 0.95 m above them, shoulders 1.5 m).
Pose PushUpPose(float bodyPitch, Turns arms) {
    const float radians = glm::radians(bodyPitch);
    Pose pose = MakePose(arms);
    pose[Joint::Hips] = Pitch(bodyPitch);
    pose.rootOffset = {0, 0.95f * (std::cos(radians) - 1.0f), 0.95f * std::sin(radians) - 0.3f};
    return pose;
}

std::shared_ptr<AnimationClip> PushUps() {
    constexpr float kTop = 66, kBottom = 82;  // the body's tilt from upright
    const Pose up = PushUpPose(kTop, {{Joint::UpperArmL, Pitch(-kTop)}, {Joint::UpperArmR, Pitch(-kTop)}});
    const Pose down = PushUpPose(kBottom, {{Joint::UpperArmL, Roll(-45) * Pitch(40 - kBottom)},
                                           {Joint::UpperArmR, Roll(45) * Pitch(40 - kBottom)},
                                           {Joint::LowerArmL, Pitch(-60)},
                                           {Joint::LowerArmR, Pitch(-60)}});
    return RepetitionLoop("pushup", clip_seconds::kPushUp, {up, down});
}

// ---- Moving about and poses -------------------------------------------------

std::shared_ptr<AnimationClip> Idle() {
    Pose breathe;
    breathe[Joint::Spine] = Pitch(-3);
    breathe[Joint::UpperArmL] = Roll(-4);
    breathe[Joint::UpperArmR] = Roll(4);
    return Loop("idle", 2.0f, {kStand, breathe});
}

std::shared_ptr<AnimationClip> Walk() {
    const Pose leftAhead = MakePose({{Joint::UpperLegL, Pitch(-30)}, {Joint::UpperLegR, Pitch(25)},
                                     {Joint::LowerLegR, Pitch(30)}, {Joint::UpperArmL, Pitch(25)},
                                     {Joint::UpperArmR, Pitch(-25)}});
    const Pose rightAhead = MakePose({{Joint::UpperLegR, Pitch(-30)}, {Joint::UpperLegL, Pitch(25)},
                                      {Joint::LowerLegL, Pitch(30)}, {Joint::UpperArmR, Pitch(25)},
                                      {Joint::UpperArmL, Pitch(-25)}});
    return Loop("walk", 0.9f, {leftAhead, kStand, rightAhead, kStand});
}

// Front crawl, lying face down along the surface: the hips are lowered to the
// water's surface (the pool's water is 0.5 m deep above the floor) and turned
// flat. Seen from the body, an upper arm at -180 reaches ahead, at -90 pulls
// down through the water, at 0 pushes past the hip and at 90 comes back over
// the water; the arms are half a stroke apart, the legs kick in turn and the
// head turns a little to breathe on one side.
Pose CrawlPose(float leftArm, float rightArm, float kick, float breathe) {
    Pose pose = MakePose({{Joint::Hips, Pitch(90)}, {Joint::Head, Yaw(breathe)}}, 0.5f);
    auto arm = [&pose](Joint upper, Joint lower, float swing) {
        pose[upper] = Pitch(swing);
        pose[lower] = Pitch(swing > 0 ? -70.0f : -20.0f);  // the elbow bends as the arm comes back over
    };
    arm(Joint::UpperArmL, Joint::LowerArmL, leftArm);
    arm(Joint::UpperArmR, Joint::LowerArmR, rightArm);
    pose[Joint::UpperLegL] = Pitch(kick);
    pose[Joint::UpperLegR] = Pitch(-kick);
    return pose;
}

std::shared_ptr<AnimationClip> Swim() {
    return Loop("Water", 1.2f, {CrawlPose(-180, 0, 12, 0), CrawlPose(-90, 90, -12, 30), CrawlPose(0, -180, 12, 0),
                                CrawlPose(90, -90, -12, 0)});
}

// Hands resting on the gym owner's table.
std::shared_ptr<AnimationClip> AtTable() {
    const Pose lean = MakePose({{Joint::Spine, Pitch(12)},
                                {Joint::UpperArmL, Pitch(-40)}, {Joint::UpperArmR, Pitch(-40)},
                                {Joint::LowerArmL, Pitch(-30)}, {Joint::LowerArmR, Pitch(-30)}});
    Pose nod = lean;
    nod[Joint::Head] = Pitch(10);
    return Loop("table", 3.0f, {lean, nod});
}

std::shared_ptr<AnimationClip> Selfie() {
    const Pose armOut = MakePose({{Joint::UpperArmR, Pitch(-120)}, {Joint::LowerArmR, Pitch(-40)}});
    Pose smile = armOut;
    smile[Joint::Head] = Roll(8);
    return Loop("selfie", 2.0f, {armOut, smile});
}

std::shared_ptr<AnimationClip> HeadPhone() {
    const Pose hands = MakePose({{Joint::UpperArmL, Roll(-40) * Pitch(-120)}, {Joint::UpperArmR, Roll(40) * Pitch(-120)},
                                 {Joint::LowerArmL, Pitch(-120)}, {Joint::LowerArmR, Pitch(-120)}});
    Pose bob = hands;
    bob[Joint::Head] = Pitch(12);
    return Loop("headPhone", 0.8f, {hands, bob});
}

AnimatorState WhileTrue(const std::string& parameter, std::shared_ptr<AnimationClip> clip) {
    return {parameter, std::move(clip), AnimatorCondition::IfTrue(parameter)};
}

}  // namespace

std::shared_ptr<const AnimatorController> PlayerAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    // Earlier states win: a station's pose holds even while another bool is set.
    controller->states = {
        WhileTrue("squat", OverheadSquat()), WhileTrue("bicep", BicepCurl()), WhileTrue("punch", Punches()),
        WhileTrue("situp", SitUps()),        WhileTrue("pushup", PushUps()),  WhileTrue("Water", Swim()),
        WhileTrue("table", AtTable()),       WhileTrue("selfie", Selfie()),   WhileTrue("headPhone", HeadPhone()),
        {"walk", Walk(), AnimatorCondition::Above("InputVertical", 0.1f)},
    };
    for (const AnimatorState& state : controller->states)
        if (state.when.kind == AnimatorCondition::Kind::BoolTrue) controller->bools.emplace_back(state.when.parameter, false);
    controller->floats = {{"InputVertical", 0.0f}};
    controller->defaultState = {"idle", Idle(), {}};
    return controller;
}

std::shared_ptr<const AnimatorController> GymOwnerAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    const Pose armsCrossed = MakePose({{Joint::UpperArmL, Pitch(-45)}, {Joint::UpperArmR, Pitch(-45)},
                                       {Joint::LowerArmL, Roll(70) * Pitch(-60)}, {Joint::LowerArmR, Roll(-70) * Pitch(-60)}});
    const Pose waveOut = MakePose({{Joint::UpperArmR, Roll(150)}, {Joint::LowerArmR, Roll(20)}});
    const Pose waveIn = MakePose({{Joint::UpperArmR, Roll(150)}, {Joint::LowerArmR, Roll(-30)}});
    controller->bools = {{"idle", false}};
    Pose nod = armsCrossed;
    nod[Joint::Head] = Pitch(10);
    controller->states = {{"idle", Loop("idle", 3.0f, {armsCrossed, nod}),
                           AnimatorCondition::IfTrue("idle")}};
    controller->defaultState = {"wave", Loop("wave", 1.0f, {waveOut, waveIn}), {}};
    return controller;
}

std::shared_ptr<const AnimationClip> PunchingBagSwing() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "punchingBag";
    clip->length = 1.5f;
    clip->loop = true;
    // Away from the fist after each of the two punches (a negative turn swings the bag's foot away), and back.
    clip->transforms = {{0, {}, {}}, {0.45f, {}, Pitch(-18)}, {0.8f, {}, Pitch(5)}, {1.2f, {}, Pitch(-18)}, {1.5f, {}, {}}};
    return clip;
}

}  // namespace kw
