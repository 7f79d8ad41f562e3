// The gym's workout stations, one per level, the pool, the gym owner's table,
// and the player's side of them: its PlayerScript, its animations and the
// props it holds. Also the level countdown and the exercise panel's wiring.
#include <cmath>
#include <string>

#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/PlayerScript.h"
#include "gameplay/StationCameraAnchor.h"
#include "gameplay/SwimLane.h"
#include "outcome/GameOverScript.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Collider.h"
#include "engine/HeldProp.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scenes/ExerciseClips.h"
#include "scenes/GymBuilder.h"
#include "scenes/WorldBuilder.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// What each tap button passes to its handler: one tap gives ten physics steps of pacing.
constexpr int kTapValue = 1;
constexpr Color32 kTimeAddedColor{120, 230, 120, 255};

// The player's standing spot in a station, and the volume around it.
constexpr glm::vec3 kStationVolume{1.4f, 2.0f, 1.4f};
constexpr glm::vec3 kVolumeCentre{0, 1.0f, 0};
// Stations face the entrance, so the exercise is seen from the way in.
constexpr float kStationHeading = 180;

constexpr glm::vec4 kTrack{0.62f, 0.22f, 0.18f, 1};
constexpr glm::vec4 kLine{0.95f, 0.95f, 0.95f, 1};
constexpr glm::vec4 kTile{0.85f, 0.92f, 0.95f, 1};
constexpr glm::vec4 kSplash{0.92f, 0.97f, 1.0f, 0.6f};
constexpr glm::vec4 kBag{0.55f, 0.10f, 0.10f, 1};
constexpr glm::vec4 kBasin{0.35f, 0.70f, 0.85f, 1};
constexpr glm::vec4 kBasinLine{0.10f, 0.25f, 0.55f, 1};

// The owner wears the gym's colours, as no member does: a green tracksuit
// with white stripes, grey hair and a moustache.
HumanoidLook GymOwnerLook() {
    HumanoidLook look;
    look.shirt = {0.10f, 0.42f, 0.30f, 1};
    look.shorts = {0.10f, 0.42f, 0.30f, 1};
    look.trim = {0.96f, 0.96f, 0.96f, 1};
    look.sleeves = Sleeves::Long;
    look.longTrousers = true;
    look.hair = {0.70f, 0.70f, 0.72f, 1};
    look.facialHair = FacialHair::Moustache;
    look.shoes = {0.15f, 0.15f, 0.17f, 1};
    look.build = 1.3f;
    look.height = 1.04f;
    return look;
}

// Where the follow camera watches a station from, in the station's frame: it
// looks at `point` from `side` degrees round from straight in front of the
// player (positive toward the player's right), a follow distance away. A point
// low on the body puts the whole figure above the exercise panel.
struct StationView {
    glm::vec3 point;
    float side;
};
constexpr StationView kUprightView{{0, 0.6f, 0}, -35};  // three-quarters front: squats, curls
constexpr StationView kPunchView{{0, 0.4f, 0.35f}, -80};  // the side: fist and bag both in view
constexpr StationView kSitUpView{{0, 0.25f, -0.35f}, -90};
constexpr StationView kPushUpView{{0, 0.25f, 0.5f}, -90};

// A station's frame, turned to face the entrance, with the player's volume at
// its origin: the player stands there facing the frame's +z. The volume's
// "cameraView" child tells the camera anchor where to watch from.
GameObject& StationFrame(GameObject& level, const std::string& tag, const StationView& view) {
    GameObject& frame = level.scene().CreateObject("station", level);
    frame.transform().setLocalEulerAngles({0, kStationHeading, 0});
    BoxCollider& volume = MakeTrigger(frame, tag + "Station", tag, {0, 0, 0}, kStationVolume);
    volume.center = kVolumeCentre;
    GameObject& watch = frame.scene().CreateObject(StationCameraAnchor::kViewName, volume.gameObject());
    watch.transform().localPosition = view.point;
    // The camera trails its target's heading, so the target faces away from the camera.
    watch.transform().setLocalEulerAngles({0, view.side + 180, 0});
    return frame;
}

// A part lying along x: a cylinder turned on its side.
GameObject& Crosswise(GameObject& parent, const std::string& name, float x, float length, float width,
                      const glm::vec4& color) {
    return MakeCrosswise(parent, name, {x, 0, 0}, length, width, color);
}

// A bar with a weight plate at each end, lying across at `position`.
GameObject& Barbell(GameObject& parent, const std::string& name, const glm::vec3& position) {
    GameObject& barbell = parent.scene().CreateObject(name, parent);
    barbell.transform().localPosition = position;
    Crosswise(barbell, "bar", 0, 1.8f, 0.04f, palette::kSteel);
    Crosswise(barbell, "plateLeft", -0.8f, 0.06f, 0.45f, palette::kIron);
    Crosswise(barbell, "plateRight", 0.8f, 0.06f, 0.45f, palette::kIron);
    return barbell;
}

GameObject& Dumbbell(GameObject& parent, const std::string& name, const glm::vec3& position) {
    GameObject& dumbbell = parent.scene().CreateObject(name, parent);
    dumbbell.transform().localPosition = position;
    Crosswise(dumbbell, "handle", 0, 0.3f, 0.035f, palette::kSteel);
    MakeBox(dumbbell, "weightLeft", {-0.12f, 0, 0}, {0.08f, 0.16f, 0.16f}, palette::kIron);
    MakeBox(dumbbell, "weightRight", {0.12f, 0, 0}, {0.08f, 0.16f, 0.16f}, palette::kIron);
    return dumbbell;
}

// ---- The stations -----------------------------------------------------------

// A squat rack behind the player with the rod on its hooks; returns the rod
// (named for the player's field that takes the rod of the level played).
GameObject& SquatStation(GameObject& level) {
    GameObject& frame = StationFrame(level, "squat", kUprightView);
    for (float x : {-0.9f, 0.9f}) {
        MakeBox(frame, x < 0 ? "rackLeft" : "rackRight", {x, 1.1f, -0.55f}, {0.08f, 2.2f, 0.08f}, palette::kIron);
        CastingShadow(MakeBox(frame, x < 0 ? "rackFootLeft" : "rackFootRight", {x, 0.03f, -0.55f}, {0.12f, 0.06f, 0.9f},
                              palette::kIron));
        MakeBox(frame, "hook", {x, 1.4f, -0.47f}, {0.1f, 0.05f, 0.12f}, palette::kSteel);
        MakeBox(frame, "safetyBar", {x, 0.7f, -0.25f}, {0.06f, 0.06f, 0.7f}, palette::kSteel);
        for (float y : {0.3f, 0.55f}) MakeCrosswise(frame, "storedPlate", {x * 1.12f, y, -0.55f}, 0.05f, 0.45f, palette::kIron);
    }
    MakeBox(frame, "rackTop", {0, 2.18f, -0.55f}, {1.88f, 0.08f, 0.08f}, palette::kIron);
    MakeBox(frame, "platform", {0, 0.02f, 0}, {2.2f, 0.04f, 1.6f}, palette::kWood);
    MakeBox(frame, "platformInlay", {0, 0.042f, 0}, {1.0f, 0.004f, 1.6f}, palette::kRubber);
    return Barbell(frame, "startSquatRodOrignal", {0, 1.45f, -0.5f});
}

void JoggingTrack(GameObject& level) {
    // A lane along the east wall; the jogging level fills its bar, it has no station volume.
    MakeBox(level, "track", {0, 0.01f, 0}, {2.2f, 0.02f, 26.0f}, kTrack);
    for (float x : {-1.0f, 0.0f, 1.0f}) MakeBox(level, "trackLine", {x, 0.025f, 0}, {0.05f, 0.01f, 26.0f}, kLine);
    // Raised kerbs along both sides, and a start line across each end.
    for (float x : {-1.16f, 1.16f}) MakeBox(level, "kerb", {x, 0.04f, 0}, {0.12f, 0.08f, 26.2f}, kLine);
    for (float z : {-12.6f, 12.6f}) MakeBox(level, "startLine", {0, 0.025f, z}, {2.2f, 0.01f, 0.12f}, kLine);
}

void SitUpStation(GameObject& level) {
    GameObject& frame = StationFrame(level, "situp", kSitUpView);
    MakeBox(frame, "mat", {0, 0.02f, -0.1f}, {0.9f, 0.04f, 2.0f}, palette::kMat);
    MakeBox(frame, "matBorder", {0, 0.041f, -0.1f}, {0.8f, 0.003f, 1.9f}, palette::kGymGreen);
    // A padded bar that holds the feet down, on a low frame at the mat's end.
    for (float x : {-0.3f, 0.3f}) MakeBox(frame, "footFrame", {x, 0.14f, 0.75f}, {0.05f, 0.24f, 0.05f}, palette::kIron);
    MakeCrosswise(frame, "footRoller", {0, 0.24f, 0.75f}, 0.7f, 0.12f, palette::kPad);
}

void PushUpStation(GameObject& level) {
    GameObject& frame = StationFrame(level, "pushup", kPushUpView);
    MakeBox(frame, "mat", {0, 0.02f, 0.6f}, {0.9f, 0.04f, 2.0f}, palette::kMat);
    MakeBox(frame, "matBorder", {0, 0.041f, 0.6f}, {0.8f, 0.003f, 1.9f}, palette::kGymGreen);
    // A pair of push-up handles set beside the mat.
    for (float x : {-0.62f, 0.62f}) {
        MakeBox(frame, "handleBase", {x, 0.03f, 1.2f}, {0.12f, 0.06f, 0.22f}, palette::kRubber);
        MakeCrosswise(frame, "handleGrip", {x, 0.1f, 1.2f}, 0.14f, 0.04f, palette::kPad);
    }
}

// A bench behind the player and a pair of dumbbells on its end.
void BicepStation(GameObject& level) {
    GameObject& frame = StationFrame(level, "bicep", kUprightView);
    CastingShadow(MakeBox(frame, "benchSeat", {0, 0.45f, -0.75f}, {1.4f, 0.1f, 0.4f}, palette::kPad));
    MakeBox(frame, "benchRail", {0, 0.36f, -0.75f}, {1.3f, 0.06f, 0.12f}, palette::kIron);
    for (float x : {-0.6f, 0.6f}) {
        MakeBox(frame, "benchLeg", {x, 0.2f, -0.75f}, {0.08f, 0.4f, 0.08f}, palette::kIron);
        MakeBox(frame, "benchFoot", {x, 0.02f, -0.75f}, {0.1f, 0.04f, 0.5f}, palette::kIron);
    }
    Dumbbell(frame, "benchDumbbellLeft", {-0.45f, 0.55f, -0.75f});
    Dumbbell(frame, "benchDumbbellRight", {0.45f, 0.55f, -0.75f});
}

// A bag hanging from a frame in front of the player; returns its swing.
Animation& PunchStation(GameObject& level) {
    GameObject& frame = StationFrame(level, "punch", kPunchView);
    // One post behind the bag and an arm out to its hook: nothing stands between the bag and a side view.
    MakeBox(frame, "bagPost", {0, 1.25f, 1.7f}, {0.12f, 2.5f, 0.12f}, palette::kIron);
    MakeBox(frame, "bagArm", {0, 2.45f, 1.2f}, {0.1f, 0.1f, 1.1f}, palette::kIron);
    CastingShadow(MakeBox(frame, "bagPostFoot", {0, 0.03f, 1.7f}, {0.7f, 0.06f, 0.7f}, palette::kIron));
    MakeBox(frame, "bagMat", {0, 0.01f, 0.4f}, {1.5f, 0.02f, 1.8f}, palette::kRubber);
    // The swing turns the bag about its hook, so the bag hangs below its object's origin.
    GameObject& hook = frame.scene().CreateObject("punchingBagAnimation", frame);
    hook.transform().localPosition = {0, 2.35f, 0.72f};
    MakeShape(hook, "chain", MeshShape::Cylinder, {0, -0.2f, 0}, {0.03f, 0.4f, 0.03f}, palette::kSteel);
    MakeShape(hook, "bag", MeshShape::Cylinder, {0, -0.95f, 0}, {0.42f, 1.1f, 0.42f}, kBag);
    MakeShape(hook, "bagCap", MeshShape::Cylinder, {0, -0.38f, 0}, {0.44f, 0.06f, 0.44f}, palette::kRubber);
    for (float y : {-0.7f, -1.2f}) MakeShape(hook, "bagBand", MeshShape::Cylinder, {0, y, 0}, {0.43f, 0.05f, 0.43f}, palette::kRubber);
    MakeShape(hook, "bagBottom", MeshShape::Cylinder, {0, -1.52f, 0}, {0.4f, 0.05f, 0.4f}, palette::kRubber);
    auto& swing = hook.AddComponent<Animation>();
    swing.clip = PunchingBagSwing();
    return swing;
}

// What makes the pool's box a pool: a tiled basin floor under the water with
// lane lines, a white coping round the edge, a ladder and a floating lane rope.
void PoolFittings(GameObject& level, const glm::vec3& water, float ex, float ez) {
    MakeBox(level, "basinFloor", {0, 0.005f, 0}, {water.x, 0.01f, water.z}, kBasin);
    for (float z : {-0.9f, 0.9f}) MakeBox(level, "laneMark", {0, 0.012f, z}, {water.x - 0.8f, 0.004f, 0.12f}, kBasinLine);
    for (float side : {-1.0f, 1.0f}) {
        MakeBox(level, "coping", {0, 0.62f, side * ez}, {2 * ex + 0.4f, 0.05f, 0.42f}, kLine);
        MakeBox(level, "coping", {side * ex, 0.62f, 0}, {0.42f, 0.05f, 2 * ez}, kLine);
    }
    for (float x : {-0.25f, 0.25f}) {
        MakeShape(level, "ladderRail", MeshShape::Cylinder, {ex - 0.35f + x, 0.6f, -ez + 0.25f}, {0.05f, 1.2f, 0.05f},
                  palette::kSteel);
    }
    for (int i = 0; i < 11; ++i)
        MakeShape(level, "laneFloat", MeshShape::Sphere, {-water.x / 2 + 0.3f + 0.5f * static_cast<float>(i), 0.5f, 0},
                  glm::vec3(0.14f), i % 2 ? kLine : palette::kPad);
}

// How far the swimmer reaches ahead of his origin: head and outstretched arm.
constexpr float kSwimmerReach = 1.2f;

// The pool: tiled basin edges whose colliders are triggers until the player is
// in, the water over a solid cover that keeps walkers off it, and the spot in
// the water where the player lands.
void Pool(GameObject& level, PlayerScript& script) {
    constexpr glm::vec3 kWater{5.6f, 0.5f, 3.6f};
    MakeBox(level, "water", {0, 0.25f, 0}, kWater, palette::kWater);
    BoxCollider& entry = MakeTrigger(level, "poolWater", "Water", {0, 0, 0}, kWater + glm::vec3(0.8f, 1.5f, 0.8f));
    entry.center = {0, 0.75f, 0};

    GameObject& cover = level.scene().CreateObject("outPollCollider", level);
    cover.transform().localPosition = {0, 0.25f, 0};
    auto& solid = cover.AddComponent<BoxCollider>();
    solid.size = kWater;
    script.outPollCollider = &solid;

    GameObject& edges = level.scene().CreateObject("poolCollider", level);
    const float ex = kWater.x / 2 + 0.15f;
    const float ez = kWater.z / 2 + 0.15f;
    struct Edge { const char* name; glm::vec3 at, size; };
    for (const Edge& e : {Edge{"edgeNorth", {0, 0.3f, ez}, {2 * ex + 0.3f, 0.6f, 0.3f}},
                          Edge{"edgeSouth", {0, 0.3f, -ez}, {2 * ex + 0.3f, 0.6f, 0.3f}},
                          Edge{"edgeEast", {ex, 0.3f, 0}, {0.3f, 0.6f, 2 * ez}},
                          Edge{"edgeWest", {-ex, 0.3f, 0}, {0.3f, 0.6f, 2 * ez}}}) {
        GameObject& edge = MakeSolidBox(edges, e.name, e.at, e.size, kTile);
        edge.setTag("Water");  // touching an edge before the swim is getting in
        edge.GetComponent<BoxCollider>()->isTrigger = true;
    }
    script.poolCollider = &edges;
    PoolFittings(level, kWater, ex, ez);

    // The swimmer's lane: between the rope down the middle and the near wall, along the pool.
    GameObject& lane = level.scene().CreateObject("swimLane", level);
    lane.transform().localPosition = {0, 0, -kWater.z / 4};
    auto& swim = script.gameObject().AddComponent<SwimLane>();
    swim.lane = &lane.transform();
    swim.reach = kWater.x / 2 - kSwimmerReach;

    GameObject& spot = level.scene().CreateObject("poolPostion", level);
    spot.transform().localPosition = lane.transform().localPosition;
    script.poolPostion = &spot;
}

// Splashes that travel with the swimmer.
GameObject& Splashes(GameObject& player, const std::string& name, float spread) {
    GameObject& group = Hidden(player.scene().CreateObject(name, player));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f;
        MakeShape(group, "drop", MeshShape::Sphere, {spread * std::cos(a), 0.45f, spread * std::sin(a)},
                  glm::vec3(0.16f), kSplash);
    }
    return group;
}

// ---- The player, the owner, the countdown -----------------------------------

const std::vector<Joint> kBothHands{Joint::LowerArmL, Joint::LowerArmR};

// A prop that moves with the player's hands as the exercise poses them.
GameObject& InHands(GameObject& prop, std::vector<Joint> grips) {
    prop.AddComponent<HeldProp>().grips = std::move(grips);
    return prop;
}

void PlayerProps(Gym& gym, PlayerScript& script) {
    GamePlayScript& gamePlay = gym.gamePlay;
    GameObject& player = gym.player;
    gamePlay.startSquatRod = &Hidden(InHands(Barbell(player, "startSquatRod", {0, 1.42f, 0.12f}), kBothHands));
    gamePlay.OverHeadSquatRod = &Hidden(InHands(Barbell(player, "OverHeadSquatRod", {0, 2.05f, -0.05f}), kBothHands));
    gamePlay.bicepLeft = &Hidden(InHands(Dumbbell(player, "bicepLeft", {-0.22f, 0.88f, 0.05f}), {Joint::LowerArmL}));
    gamePlay.bicepRight = &Hidden(InHands(Dumbbell(player, "bicepRight", {0.22f, 0.88f, 0.05f}), {Joint::LowerArmR}));
    script.IdlePoolParticle = &Splashes(player, "IdlePoolParticle", 0.7f);
    script.MovePoolParticle = &Splashes(player, "MovePoolParticle", 0.45f);
}

void GymOwnerAndTable(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    if (GameObject* owner = gamePlay.gymOwner) {
        owner->transform().setLocalEulerAngles({0, 180, 0});  // facing the visitor at the table
        owner->AddComponent<Humanoid>().look = GymOwnerLook();
        owner->AddComponent<Animator>().setController(GymOwnerAnimatorController());
        ReceptionDesk(gym.world, owner->transform().localPosition + glm::vec3(0, 0, -0.6f));
    }
    if (GameObject* table = gamePlay.tableCollider.get()) {
        table->setTag("table");
        auto& volume = table->AddComponent<BoxCollider>();
        volume.size = {1.2f, 2.0f, 1.0f};
        volume.center = {0, 1.0f, 0};
        volume.isTrigger = true;
    }
}

void CountdownAndPanel(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    auto& countdown = gym.scene.CreateObject("countDown").AddComponent<Countdown>();
    countdown.gameOverScript = gamePlay.gameOverScript;
    countdown.soundManager_Script = gamePlay.soundManager_Script;
    if (GameObject* label = gym.scene.FindPath("timerPanel/text")) countdown.text = label->GetComponent<Text>();
    gamePlay.countDown = &countdown;
    if (auto* result = gamePlay.gameovers ? gamePlay.gameovers->GetComponent<GameOverScript>() : nullptr)
        result->timer = &countdown;
    if (GameObject* bar = gym.scene.Find("topBar")) {
        // Left of the timer, clear of the level's figure: the minute paid, for a moment.
        countdown.timeAdded = &Hidden(MakeLabel(*bar, "timeAdded", Place::At({0.5f, 0.5f}, {-190, 0}, {150, 60}), "+60 s",
                                                30, kTimeAddedColor)
                                          .gameObject());
        PassedOverByFocus(MakeButton(*bar, "AddTimeOne", Place::At({0.5f, 0.5f}, {160, 0}, {90, 60}), "+60",
                                     [&countdown] { countdown.AddTimeOne(); }, ui::kButtonAlt, 26));
    }

    if (Button* right = gamePlay.IncrementTextButtonRight)
        right->onClick.AddListener([&gamePlay] { gamePlay.counterIncrementRight(kTapValue); });
    if (Button* left = gamePlay.IncrementTextButtonLeft)
        left->onClick.AddListener([&gamePlay] { gamePlay.counterIncrementLeft(kTapValue); });
}

}  // namespace

void BuildGymStations(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    auto& script = gym.player.AddComponent<PlayerScript>();
    script.gamePlayScript = &gamePlay;
    gym.player.GetComponent<Animator>()->setController(PlayerAnimatorController());
    PlayerProps(gym, script);

    // Level 1's station sits in the first exercise holder, hidden until the intake form is done.
    auto holder = [&gym, &gamePlay](int level) -> GameObject& {
        if (level == 1 && !gamePlay.exercises.empty()) return *gamePlay.exercises.front();
        return *gym.levels[static_cast<std::size_t>(level - 1)];
    };
    // Only one level shows at a time: the player takes the rod of the level this scene plays.
    const int playing = GameConstants::PlayingLevel();
    for (int level : {1, 7, 9}) {
        GameObject& rod = SquatStation(holder(level));
        if (level == playing || !script.startSquatRodOrignal) script.startSquatRodOrignal = &rod;
    }
    JoggingTrack(holder(2));
    Pool(holder(3), script);
    SitUpStation(holder(4));
    BicepStation(holder(5));
    BicepStation(holder(10));
    script.punchingBagAnimation = &PunchStation(holder(6));
    PushUpStation(holder(8));

    GymOwnerAndTable(gym);
    CountdownAndPanel(gym);
}

}  // namespace kw
