// The "GamePlay" scene: the gym with every level, the player, the camera, the
// in-play canvas, the dialogs and the result screen. The features that live in
// the gym (stations, story, media) add their own objects through the builders
// of GymBuilder.h; objects they own but that other code reaches are made here
// as plain placeholders with their final names, for those builders to fill.
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>
#include <utility>

#include "gameplay/GamePlayScript.h"
#include "gameplay/GymBackKey.h"
#include "host/BridgeSettings.h"
#include "localization/LabelBinding.h"
#include "localization/LocalizationText.h"
#include "localization/Phrase.h"
#include "media/SoundManagerScript.h"
#include "menus/Characters.h"
#include "menus/ChosenCar.h"
#include "outcome/GameOverScript.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Joystick.h"
#include "platform/KeyShortcut.h"
#include "platform/ThirdPersonController.h"
#include "scenes/DimWhileShown.h"
#include "scenes/GymBuilder.h"
#include "scenes/HudIcons.h"
#include "scenes/JournalBuilders.h"
#include "scenes/PublisherPanels.h"
#include "scenes/SoundManagerBuilder.h"
#include "scenes/WorldBuilder.h"
#include "state/GameConstants.h"
#include "state/PlayerSettings.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// The gym's floor plan, in metres: x across (east positive), z along (north
// positive), the entrance in the middle of the south wall.
constexpr float kHalfWidth = kGymHalfWidth;
constexpr float kHalfDepth = kGymHalfDepth;
constexpr float kWallHeight = kGymWallHeight;
constexpr float kWallThickness = 0.3f;
constexpr float kSpawnZ = -9.0f;       // a few steps inside the entrance
constexpr float kSpawnSpacing = 1.0f;  // the ten spawn points stand in a row across the entrance
constexpr int kLevels = 10;
constexpr int kJoggingLevel = 2;
constexpr int kSwimmingLevel = 3;

// Where each level's station stands (x, z), in level order. Room is left for
// what the stations need: a long lane for the jogging level, a pool for the swim.
constexpr std::array<glm::vec2, kLevels> kStationSpots = {{
    {-7.0f, 2.0f},   // 1 air squat
    {9.0f, 0.0f},    // 2 jogging lane along the east wall
    {5.0f, 11.0f},   // 3 swimming pool
    {-7.0f, 8.0f},   // 4 sit-ups
    {-7.0f, -4.0f},  // 5 biceps
    {-2.0f, 12.0f},  // 6 punching bag
    {-2.0f, 4.0f},   // 7 air squat
    {2.0f, 4.0f},    // 8 push-ups
    {-2.0f, -4.0f},  // 9 squat
    {2.0f, -4.0f},   // 10 biceps
}};
constexpr glm::vec2 kTrackNearHalf{0.0f, -5.0f};  // from the jogging level's spot, toward the entrance
constexpr glm::vec3 kOwnerTable{7.5f, 0.0f, -11.0f};  // the gym owner's table, right of the entrance
constexpr glm::vec3 kSwimmingCone{5.0f, 0.0f, 7.6f};  // beside the pool's edge
constexpr glm::vec3 kCameraOffset{0.0f, 2.8f, -4.5f};  // behind and above the player, inside the room

// Texts the scene shows until the level's own texts replace them.
constexpr char kSceneObjective[] = "Walk to the workout station and complete the exercise.";
constexpr char kSceneShortName[] = "Workout";

constexpr Color32 kDim{0, 0, 0, 150};
constexpr Color32 kFillColor{90, 200, 90, 255};
constexpr Color32 kWarning{255, 111, 0, 255};
constexpr Color32 kClockMark{255, 255, 255, 235};

constexpr glm::vec2 kResultPanel{1000, 600};
// The selfie and music buttons' column: wide enough for "关闭音乐" on one line at the largest text size.
constexpr float kMediaButtonWidth = 170;
constexpr int kMediaButtonFont = 24;
constexpr float kResultPanelRaise = 50;

// A dialog: a dimming layer over the whole screen (it also keeps the pointer
// from what lies below) named `name`, with a panel of `size` in its middle.
GameObject& MakeDialog(GameObject& parent, const std::string& name, glm::vec2 size, GameObject** panel) {
    GameObject& layer = MakePanel(parent, name, Place::Fill(), kDim).gameObject();
    *panel = &MakePanel(layer, "panel", Place::Centered({0, 0}, size), ui::kDialog).gameObject();
    return layer;
}

Text& MakeTitle(GameObject& panel, const std::string& text, int fontSize = 40, const std::string& name = "title") {
    return MakeLabel(panel, name, Place::At({0.5f, 1}, {0, -20}, {panel.GetComponent<RectTransform>()->sizeDelta.x - 40, 56}),
                     text, fontSize);
}

// A row of dialog buttons along the bottom of `panel`, centred, `spacing` units apart.
Place ButtonSlot(int slot, int slots, float spacing = 250.0f, float width = 220.0f) {
    const float x = (static_cast<float>(slot) - static_cast<float>(slots - 1) / 2.0f) * spacing;
    return Place::At({0.5f, 0}, {x, 28}, {width, 72});
}

// ---- The world -----------------------------------------------------------

void BuildRoom(GameObject& world) {
    MakeBox(world, "floor", {0, -0.05f, 0}, {2 * kHalfWidth, 0.1f, 2 * kHalfDepth}, palette::kFloor);
    MakeBox(world, "ceiling", {0, kWallHeight + 0.05f, 0}, {2 * kHalfWidth, 0.1f, 2 * kHalfDepth}, palette::kWall);

    const float y = kWallHeight / 2;
    const float t = kWallThickness;
    MakeSolidBox(world, "wallNorth", {0, y, kHalfDepth + t / 2}, {2 * kHalfWidth + 2 * t, kWallHeight, t}, palette::kWall);
    MakeSolidBox(world, "wallSouth", {0, y, -kHalfDepth - t / 2}, {2 * kHalfWidth + 2 * t, kWallHeight, t}, palette::kWall);
    MakeSolidBox(world, "wallEast", {kHalfWidth + t / 2, y, 0}, {t, kWallHeight, 2 * kHalfDepth}, palette::kWall);
    MakeSolidBox(world, "wallWest", {-kHalfWidth - t / 2, y, 0}, {t, kWallHeight, 2 * kHalfDepth}, palette::kWall);
}

// The level holders, each with its destination as first child; all hidden until
// the controller shows the level being played.
void BuildLevels(GameObject& world, GamePlayScript& gamePlay) {
    for (int i = 0; i < kLevels; ++i) {
        GameObject& level = world.scene().CreateObject("LevelsObject[" + std::to_string(i) + "]", world);
        level.transform().localPosition = {kStationSpots[i].x, 0, kStationSpots[i].y};
        world.scene().CreateObject("destination", level);
        level.SetActive(false);
        gamePlay.LevelsObject.push_back(&level);

        GameObject& spawn = world.scene().CreateObject("LevelSpawnPoint[" + std::to_string(i) + "]", world);
        spawn.transform().localPosition = {(static_cast<float>(i) - 4.5f) * kSpawnSpacing, 0, kSpawnZ};
        // The levels without a station to point at open facing the way on: the
        // track's near half (the lane runs the east wall's length), the pool.
        if (i + 1 == kJoggingLevel || i + 1 == kSwimmingLevel) {
            const glm::vec2 toward = kStationSpots[i] + (i + 1 == kJoggingLevel ? kTrackNearHalf : glm::vec2(0.0f));
            const glm::vec2 way = toward - glm::vec2(spawn.transform().localPosition.x, kSpawnZ);
            spawn.transform().setLocalEulerAngles({0, glm::degrees(std::atan2(way.x, way.y)), 0});
        }
        gamePlay.LevelSpawnPoint.push_back(&spawn);
    }
    // Level 1's station stays hidden until a new member has filled in the form.
    GameObject& firstExercise = world.scene().CreateObject("exercises[0]", *gamePlay.LevelsObject[0]);
    gamePlay.exercises.push_back(&firstExercise);
}

GameObject& BuildPlayer(GameObject& world, Joystick& joystick) {
    GameObject& player = MakeHumanoid(world, "currentPlayer", {0, 0, kSpawnZ}, 0, LookOfCar(ChosenCar(world.scene().engine().prefs()))).gameObject();
    player.setTag("Player");
    player.AddComponent<Animator>();
    player.AddComponent<Rigidbody>();
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    player.AddComponent<ThirdPersonInput>().joystick = &joystick;
    player.AddComponent<ThirdPersonController>();
    return player;
}

GameObject& BuildCamera(Scene& scene, const GameObject& player) {
    GameObject& object = scene.CreateObject("playerCamera");  // the navigation aid's field names it
    object.setTag("MainCamera");
    auto& camera = object.AddComponent<Camera>();
    camera.isMain = true;
    const glm::vec3 feet = player.transform().position();
    object.transform().setPosition(feet + kCameraOffset);
    object.transform().LookAt(feet + glm::vec3(0, 1.2f, 0));
    return object;
}

// ---- The in-play canvas ---------------------------------------------------

std::shared_ptr<const AnimationClip> SlideClip(const std::string& name, glm::vec3 offset, float seconds, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->loop = loop;
    if (loop) {
        clip->transforms = {{0, {}, {}}, {seconds / 2, offset, {}}, {seconds, {}, {}}};
    } else {
        clip->transforms = {{0, {}, {}}, {seconds, offset, {}}};
    }
    return clip;
}

void BuildTopBar(GameObject& controls, GamePlayScript& gamePlay) {
    GameObject& bar = MakePanel(controls, "topBar", {{0, 1}, {1, 1}, {0, 0}, {0, 76}, {0.5f, 1}}, ui::kPanel).gameObject();
    // The caption ends where its box does, whatever the text size: the figure follows it at one spacing.
    MakeLabel(bar, "levelCaption", Place::At({0, 0.5f}, {24, 0}, {110, 60}), "LEVEL", 26, ui::kTextLight,
              TextAnchor::MiddleRight);
    // Clear of the caption even where a larger text size fills the caption's box.
    gamePlay.level_Text = &MakeLabel(bar, "level_Text", Place::At({0, 0.5f}, {146, 0}, {80, 60}), "1", 38,
                                     ui::kTextLight, TextAnchor::MiddleLeft);
    MakeButton(bar, "PauseButton_OnClick", Place::At({1, 0.5f}, {-20, 0}, {96, 60}), "II",
               [&gamePlay] { gamePlay.PauseButton_OnClick(); }, ui::kButtonAlt, 32);

    // The countdown's label ("timerPanel/text", after the countdown's field); the
    // first child of its parent pulses while the time runs low.
    GameObject& timer = MakeGroup(bar, "timerPanel", Place::At({0.5f, 0.5f}, {0, 0}, {210, 64}));
    Image& icon = MakePanel(timer, "timerWarning", Place::At({0, 0.5f}, {8, 0}, {44, 44}), kClockMark);
    icon.sprite.picture = StopwatchPicture();
    GameObject& pulse = icon.gameObject();
    auto& animation = pulse.AddComponent<Animation>();
    animation.clip = SlideClip("timerWarning", {0, 6, 0}, 0.5f, true);
    animation.playAutomatically = true;
    animation.setEnabled(false);
    MakeLabel(timer, "text", Place::At({0, 0.5f}, {64, 0}, {140, 60}), "0:00", 40, ui::kTextLight,
              TextAnchor::MiddleLeft);
}

// The short objective bar rests mostly off the left edge, its tab in view; the
// tab slides it in and out.
void BuildShortObjective(GameObject& controls, GamePlayScript& gamePlay) {
    constexpr float kTravel = 300.0f;
    auto& bar = MakePanel(controls, "_ShortObjectiveAnimation", Place::At({0, 1}, {-kTravel, -92}, {360, 60}), ui::kPanel);
    gamePlay.ShortText = &MakeLabel(bar.gameObject(), "ShortText", {{0, 0}, {1, 1}, {-30, 0}, {-80, 0}}, kSceneShortName,
                                    28, ui::kTextLight, TextAnchor::MiddleLeft);
    MakeButton(bar.gameObject(), "ShowSmallObjective", Place::At({1, 0.5f}, {0, 0}, {60, 60}), "›",
               [&gamePlay] { gamePlay.ShowSmallObjective(); }, ui::kButton, 34);
    auto& slide = bar.gameObject().AddComponent<Animation>();
    slide.clip = SlideClip("ShowObjectiveBar", {kTravel, 0, 0}, 0.35f, false);
    gamePlay._ShortObjectiveAnimation = &slide;
}

void BuildProgressBar(GameObject& controls, GamePlayScript& gamePlay) {
    auto& bar = MakePanel(controls, "exericesFilBar", Place::At({0.5f, 1}, {0, -96}, {540, 36}), {20, 20, 20, 200});
    auto& fill = MakePanel(bar.gameObject(), "fill", Place::Fill(4), kFillColor);  // first child: the progress
    fill.fillMethod = FillMethod::Horizontal;
    fill.setFillAmount(0);
    MakeLabel(bar.gameObject(), "progressLabel", Place::Fill(), "PROGRESS", 22);
    // Under the bar, what fills it: the bar advances only while the player steers sideways.
    const char* hint = GameConstants::PlayingLevel() == kJoggingLevel    ? "jog_hint"
                       : GameConstants::PlayingLevel() == kSwimmingLevel ? "swim_hint"
                                                                  : nullptr;
    if (hint) {
        Text& label = MakeLabel(bar.gameObject(), "exerciseHint", {{0.5f, 0}, {0.5f, 0}, {0, -6}, {760, 40}, {0.5f, 1}},
                                Phrase(bar.gameObject().scene().engine(), hint), 24, ui::kTextLight);
        label.gameObject().AddComponent<LocalizationText>().key = hint;
    }
    gamePlay.exericesFilBar = &Hidden(bar.gameObject());
}

// With the joystick on the right, the thumb controls change sides with it.
Place ForJoystickSide(const Place& place, JoystickSide side) {
    if (side == JoystickSide::Left) return place;
    Place mirrored = place;
    mirrored.anchorMin.x = 1 - place.anchorMax.x;
    mirrored.anchorMax.x = 1 - place.anchorMin.x;
    mirrored.pivot.x = 1 - place.pivot.x;
    mirrored.position.x = -place.position.x;
    return mirrored;
}

JoystickSide SavedJoystickSide(const GameObject& object) {
    return PlayerSettings::Load(object.scene().engine().prefs()).joystickSide;
}

// A TAP button's own keys and pad buttons: one hand each, so alternating hands alternate taps.
void TapKeys(Button& tap, Key arrow, char letter, PadButton shoulder, PadButton trigger) {
    auto& shortcut = tap.gameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {arrow, LetterKey(letter)};
    shortcut.padButtons = {shoulder, trigger};
}

// The exercise panel; its tap buttons get their handlers from the stations' builder.
// Returns the label of the count against the target.
Text& BuildExercisePanel(GameObject& controls, GamePlayScript& gamePlay) {
    GameObject& panel = MakeGroup(controls, "StartExerciseDailoug", Place::At({0.5f, 0}, {0, 24}, {820, 190}));
    const JoystickSide side = SavedJoystickSide(controls);
    gamePlay.IncrementTextButtonLeft =
        &MakeButton(panel, "IncrementTextButtonLeft", ForJoystickSide(Place::At({0, 0.5f}, {0, 0}, {240, 170}), side),
                    "TAP", nullptr, ui::kButton, 40);
    gamePlay.IncrementTextButtonRight =
        &MakeButton(panel, "IncrementTextButtonRight", ForJoystickSide(Place::At({1, 0.5f}, {0, 0}, {240, 170}), side),
                    "TAP", nullptr, ui::kButton, 40);
    // The keys follow the buttons' places: the left hand's keys for the button on the left.
    Button* onLeft = gamePlay.IncrementTextButtonLeft;
    Button* onRight = gamePlay.IncrementTextButtonRight;
    if (side == JoystickSide::Right) std::swap(onLeft, onRight);
    TapKeys(*onLeft, Key::Left, 'a', PadButton::LeftShoulder, PadButton::LeftTrigger);
    TapKeys(*onRight, Key::Right, 'd', PadButton::RightShoulder, PadButton::RightTrigger);
    MakePanel(panel, "counterBack", Place::Centered({0, 0}, {220, 186}), ui::kPanel);
    MakeLabel(panel, "counterCaption", Place::Centered({0, 68}, {200, 36}), "REPS", 24);
    gamePlay.CounterIncrementText = &MakeLabel(panel, "CounterIncrementText", Place::Centered({0, 10}, {200, 80}), "0", 64);
    // The count against the level's target, under the counter: above the panel it would cover the figure.
    Text& targetCount = MakeLabel(panel, "targetCount_Text", Place::Centered({0, -62}, {200, 40}), "0 / 0", 28);
    gamePlay.StartExerciseDailoug = &Hidden(panel);

    // Under the top bar, right of the short objective's tab and over the runner's head.
    GameObject& popup = MakePanel(controls, "exerciseObjective", Place::At({0.5f, 1}, {200, -84}, {760, 84}), ui::kDialog)
                            .gameObject();
    MakeLabel(popup, "text", Place::Fill(10), "", 28);  // first child: the encouragement line
    gamePlay.exerciseObjective = &Hidden(popup);
    return targetCount;
}

// The walking controls: joystick, sprint, selfie and music buttons (the media
// builder gives the last four their handlers).
Joystick& BuildPlayerControls(GameObject& controls, GamePlayScript& gamePlay) {
    GameObject& playerUi = MakeGroup(controls, "Player_UI", Place::Fill());
    gamePlay.Player_UI = &playerUi;
    const JoystickSide side = SavedJoystickSide(controls);
    auto& joystick =
        MakeGroup(playerUi, "joyStick", ForJoystickSide(Place::At({0, 0}, {60, 50}, {250, 250}), side)).AddComponent<Joystick>();
    joystick.radius = 90;
    gamePlay.joyStick = &joystick;

    gamePlay.sprintButton = &Hidden(MakeButton(playerUi, "sprintButton",
                                               ForJoystickSide(Place::At({1, 0}, {-60, 60}, {190, 190}), side), "SPRINT",
                                               nullptr)
                                        .gameObject());
    gamePlay.selfieButton = &Hidden(
        MakeButton(playerUi, "selfieButton", Place::At({1, 0.5f}, {-30, 110}, {kMediaButtonWidth, 90}), "SELFIE", nullptr, ui::kButtonAlt, kMediaButtonFont)
            .gameObject());
    gamePlay.musicButton = &Hidden(
        MakeButton(playerUi, "musicButton", Place::At({1, 0.5f}, {-30, 0}, {kMediaButtonWidth, 90}), "MUSIC", nullptr, ui::kButtonAlt, kMediaButtonFont)
            .gameObject());
    gamePlay.musicOffButton = &Hidden(
        MakeButton(playerUi, "musicOffButton", Place::At({1, 0.5f}, {-30, 0}, {kMediaButtonWidth, 90}), "MUSIC OFF", nullptr,
                   ui::kButtonAlt, kMediaButtonFont)
            .gameObject());
    return joystick;
}

// Placeholders of the navigation aid and the music panel, filled by their builders.
void BuildAidPlaceholders(GameObject& controls, GamePlayScript& gamePlay) {
    // The marker waits off the screen until the navigation aid places it over the destination;
    // it floats over the world, under every control, and takes no touch.
    Image& marker = MakePanel(controls, "DestinationImage", Place::At({0, 0}, {-200, -200}, {56, 56}), kWarning);
    marker.raycastTarget = false;
    gamePlay.DestinationImage = &marker.gameObject();
    gamePlay.arrowImage = &MakePanel(controls, "arrowImage", Place::At({0.5f, 1}, {0, -150}, {72, 72}), kWarning).gameObject();
    // Between the runner in the middle and the column of selfie and music buttons, above SPRINT,
    // the joystick and a station's cue arrows, and under the jogging hint and the encouragement.
    gamePlay.musicPlayer =
        &Hidden(MakePanel(controls, "musicPlayer", Place::At({1, 0.5f}, {-42 - kMediaButtonWidth, 60}, {380, 224}), ui::kPanel).gameObject());
}

// ---- The dialogs ----------------------------------------------------------

void BuildObjectiveDialog(GameObject& overlay, GamePlayScript& gamePlay) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "objective_UI", {800, 420}, &panel);
    MakeTitle(*panel, "OBJECTIVE");
    gamePlay.objective_Text = &MakeLabel(*panel, "objective_Text", Place::Centered({0, 20}, {720, 210}), kSceneObjective, 30);
    MakeButton(*panel, "OkObjectiveButton_OnClick", ButtonSlot(0, 1), "OK",
               [&gamePlay] { gamePlay.OkObjectiveButton_OnClick(); });
    gamePlay.objective_UI = &Hidden(dialog);
}

void BuildPauseDialog(GameObject& overlay, GamePlayScript& gamePlay) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "pauseDialog_UI", {820, 460}, &panel);
    MakeTitle(*panel, "PAUSED");
    gamePlay.pause_Text = &MakeLabel(*panel, "pause_Text", Place::Centered({0, 40}, {740, 180}), kSceneObjective, 26);
    MakeButton(*panel, "MainMenuButton_OnClick", ButtonSlot(0, 3), "MENU", [&gamePlay] { gamePlay.MainMenuButton_OnClick(); },
               ui::kButtonAlt);
    MakeButton(*panel, "RestartButton_OnClick", ButtonSlot(1, 3), "RESTART",
               [&gamePlay] { gamePlay.RestartButton_OnClick(); }, ui::kButtonAlt);
    MakeButton(*panel, "ResumeButton_OnClick", ButtonSlot(2, 3), "RESUME", [&gamePlay] { gamePlay.ResumeButton_OnClick(); })
        .firstFocus = Selectable::FirstFocus::Preferred;  // the way back to the workout
    gamePlay.pauseDialog_UI = &Hidden(dialog);
}

// The result dialog. Its four ways on sit side by side: the main menu, a
// restart, Next (the next level after the loading pause) and the hand-over
// (the next level at once).
void BuildResultDialog(GameObject& overlay, GamePlayScript& gamePlay, GameOverScript& result) {
    constexpr int kWays = 4;
    constexpr float kWaySpacing = 240.0f;
    constexpr float kWayWidth = 224.0f;
    const auto way = [](int slot) { return ButtonSlot(slot, kWays, kWaySpacing, kWayWidth); };
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "gameOver_Dialog", kResultPanel, &panel);
    // Raised clear of the double-reward strip along the foot of the screen.
    panel->transform().localPosition.y = kResultPanelRaise;
    // The controller writes the title in the player's language.
    result.gameOverTitle_text = &MakeTitle(*panel, "", 46, "gameOverTitle_text");
    // Two rows of caption and figure under the title, either side of the middle.
    const auto caption = [](float y) { return Place::Centered({-170, y}, {300, 50}); };
    const auto figure = [](float y) { return Place::Centered({150, y}, {260, 50}); };
    MakeLabel(*panel, "missionRewardCaption", caption(170), "REWARD", 28, ui::kTextLight, TextAnchor::MiddleRight);
    result.missionReward_Text =
        &MakeLabel(*panel, "missionReward_Text", figure(170), "0", 36, ui::kTextLight, TextAnchor::MiddleLeft);
    MakeLabel(*panel, "TotalMissionRewardCaption", caption(120), "TOTAL CASH", 28, ui::kTextLight, TextAnchor::MiddleRight);
    result.TotalMissionReward_Text =
        &MakeLabel(*panel, "TotalMissionReward_Text", figure(120), "0", 36, ui::kTextLight, TextAnchor::MiddleLeft);
    // The set just played, below them.
    BuildSetSummaryRows(*panel, Place::Centered({0, -45}, {820, 250}), result);

    MakeButton(*panel, "MainMenuButton_OnClick", way(0), "MENU", [&result] { result.MainMenuButton_OnClick(); },
               ui::kButtonAlt);
    result.restart_Button = &MakeButton(*panel, "restart_Button", way(1), "RESTART",
                                        [&result] { result.RestartButton_OnClick(); }, ui::kButtonAlt)
                                 .gameObject();
    result.next_Button =
        &MakeButton(*panel, "next_Button", way(2), "NEXT", [&result] { result.NextButton_OnClick(); }).gameObject();
    gamePlay.nextMenu_Button = &MakeButton(*panel, "nextMenu_Button", way(3), "GO ON »",
                                           [&gamePlay] { gamePlay.NextMenu_Button(); })
                                    .gameObject();
    result.handOver_Button = gamePlay.nextMenu_Button;
    result.gameOver_Dialog = &Hidden(dialog);
}

void BuildRateUsDialog(GameObject& overlay, GameOverScript& result) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "rateUs_Dialog", {680, 340}, &panel);
    MakeTitle(*panel, "ENJOYING THE WORKOUT?", 34);
    MakeLabel(*panel, "message", Place::Centered({0, 30}, {600, 110}), "Rate us on the store and keep the gym going!", 28);
    MakeButton(*panel, "RateUs_No", ButtonSlot(0, 2), "LATER", [&result] { result.RateUs_No(); }, ui::kButtonAlt);
    MakeButton(*panel, "RateUs_Yes", ButtonSlot(1, 2), "RATE", [&result] { result.RateUs_Yes(); });
    result.rateUs_Dialog = &Hidden(dialog);
}

void BuildReviveDialog(GameObject& overlay, GameOverScript& result) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "revive_Dialog", {680, 340}, &panel);
    MakeTitle(*panel, "OUT OF TIME", 34);
    MakeLabel(*panel, "message", Place::Centered({0, 30}, {600, 110}), "Keep going with 60 more seconds?", 28);
    MakeButton(*panel, "Revive_No", ButtonSlot(0, 2), "NO", [&result] { result.Revive_No(); }, ui::kButtonAlt);
    MakeButton(*panel, "Revive_Yes", ButtonSlot(1, 2), "YES", [&result] { result.Revive_Yes(); });
    result.revive_Dialog = &Hidden(dialog);
}

// The story dialog and the member intake form: their frames, filled by the story's builder.
void BuildStoryPlaceholders(GameObject& overlay, GamePlayScript& gamePlay) {
    GameObject* panel = nullptr;
    GameObject& story = MakeDialog(overlay, "story_Dailoug", {900, 380}, &panel);
    gamePlay.storyText = &MakeLabel(*panel, "storyText", Place::Fill(30), "", 30, ui::kTextLight, TextAnchor::UpperLeft);
    gamePlay.story_Dailoug = &Hidden(story);

    Button& join = MakeButton(overlay, "Playbt", Place::At({0.5f, 0}, {0, 60}, {320, 80}), "JOIN THE GYM", nullptr);
    join.firstFocus = Selectable::FirstFocus::Preferred;  // what the story led up to
    gamePlay.Playbt = &Hidden(join.gameObject());

    // The form dims the gym behind it, as every dialog does, while it shows.
    GameObject& backdrop = MakeGroup(overlay, "userInputBackdrop", Place::Fill());
    GameObject& form = MakePanel(backdrop, "userInputPannel", Place::Centered({0, 0}, {760, 560}), ui::kDialog).gameObject();
    MakeInputField(form, "nameField", Place::At({0.5f, 1}, {0, -40}, {600, 64}), "Your name", 40);
    MakeInputField(form, "weightField", Place::At({0.5f, 1}, {0, -124}, {600, 64}), "Weight (kg)", 8);
    MakeInputField(form, "heightField", Place::At({0.5f, 1}, {0, -208}, {600, 64}), "Height (cm)", 8);
    MakeInputField(form, "ageField", Place::At({0.5f, 1}, {0, -292}, {600, 64}), "Age", 8);
    Hidden(MakeLabel(form, "errorText", Place::At({0.5f, 1}, {0, -366}, {660, 84}), "Please check your entries.", 22,
                     kWarning)
               .gameObject());
    gamePlay.userInputPannel = &Hidden(form);
    DimBehind(backdrop, form, kDim);
}

// The back key closes the top dialog, the way its own dismissing button does,
// or pauses when none is open. Top-most first, as the overlay draws them.
void BuildBackKey(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result) {
    auto& back = scene.CreateObject("backKey").AddComponent<GymBackKey>();
    back.dialogs = {
        {gamePlay.loadingImages, nullptr},
        {result.revive_Dialog, [&result] { result.Revive_No(); }},
        {result.rateUs_Dialog, [&result] { result.RateUs_No(); }},
        {result.gameOver_Dialog, nullptr},
        {gamePlay.pauseDialog_UI, [&gamePlay] { gamePlay.ResumeButton_OnClick(); }, true},
        {gamePlay.objective_UI, [&gamePlay] { gamePlay.OkObjectiveButton_OnClick(); }},
        {gamePlay.selfieImage, [&gamePlay] { gamePlay.SaveSelfieButton(); }},
        {gamePlay.userInputPannel, nullptr},
        {gamePlay.story_Dailoug, nullptr},
    };
    back.pause = [&gamePlay] { gamePlay.PauseButton_OnClick(); };
}

// ---- The whole scene --------------------------------------------------------

void BuildGamePlayScene(Scene& scene) {
    EnsureBridge(scene.engine());

    // The controller first, so that its set-up runs before the other components'.
    auto& gamePlay = scene.CreateObject("gamePlayScript").AddComponent<GamePlayScript>();
    GameObject& gameovers = scene.CreateObject("gameovers");
    auto& result = gameovers.AddComponent<GameOverScript>();
    gamePlay.gameovers = &gameovers;
    gamePlay.gameOverScript = &result;
    result.gamePlayScript = &gamePlay;

    SoundManagerScript& sound = MakeSoundManager(scene, NamedClip("gamePlayTrack"));
    // The horn and the jingles fall silent with the rest when sound is off.
    sound.hornAudioSource_Component->setMute(!GameConstants::isSound);
    sound.GameoverAudioSource_Component->setMute(!GameConstants::isSound);
    gamePlay.soundManager_Script = &sound;
    result.soundManager_Script = &sound;

    GameObject& world = scene.CreateObject("gym");
    BuildRoom(world);
    MarkStatic(world);  // so far the room alone
    BuildLevels(world, gamePlay);
    gamePlay.swimmingCone = &MakeShape(world, "swimmingCone", MeshShape::Cylinder, kSwimmingCone, {0.4f, 0.8f, 0.4f},
                                       {1.0f, 0.45f, 0.1f, 1});
    gamePlay.gymOwner = &scene.CreateObject("gymOwner", world);
    gamePlay.gymOwner->transform().localPosition = kOwnerTable + glm::vec3(0, 0, 1.45f);  // the desk between, clear of a visitor held at the table
    gamePlay.tableCollider = &scene.CreateObject("tableCollider", world);
    gamePlay.tableCollider->transform().localPosition = kOwnerTable;

    GameObject& hud = MakeCanvas(scene, "canvas_UI", 0);
    gamePlay.canvas_UI = hud.GetComponent<Canvas>();
    GameObject& controls = MakeGroup(hud, "gamePlay_UI", Place::Fill());
    result.gamePlay_UI = &controls;
    BuildAidPlaceholders(controls, gamePlay);
    BuildTopBar(controls, gamePlay);
    BuildShortObjective(controls, gamePlay);
    BuildProgressBar(controls, gamePlay);
    Joystick& joystick = BuildPlayerControls(controls, gamePlay);
    Text& targetCount = BuildExercisePanel(controls, gamePlay);

    GameObject& player = BuildPlayer(world, joystick);
    gamePlay.currentPlayer = &player;
    player.GetComponent<ThirdPersonController>()->cameraTransform = &BuildCamera(scene, player).transform();

    GameObject& overlay = MakeCanvas(scene, "overlay_UI", 10);
    BuildStoryPlaceholders(overlay, gamePlay);
    BuildObjectiveDialog(overlay, gamePlay);
    BuildPauseDialog(overlay, gamePlay);
    BuildResultDialog(overlay, gamePlay, result);
    AddGamePublisherPanels(gamePlay, result);
    BuildRateUsDialog(overlay, result);
    BuildReviveDialog(overlay, result);

    GameObject& loadingCanvas = MakeCanvas(scene, "loading_Canvas", 100);
    GameObject& loading = MakePanel(loadingCanvas, "loadingImages", Place::Fill(), {12, 16, 24, 255}).gameObject();
    MakeLabel(loading, "text", Place::Centered({0, 0}, {600, 80}), "LOADING…", 44);
    gamePlay.loadingImages = &Hidden(loading);
    result.loading_Image = gamePlay.loadingImages;

    BuildWorkoutSetTracker(gamePlay, targetCount);
    BuildJournalNotice(scene);

    // The features of the gym build into this frame.
    Gym gym{scene, gamePlay, world, hud, overlay, player, gamePlay.LevelsObject};
    BuildGymStations(gym);
    BuildGymDressing(gym);
    BuildExerciseFeedback(gym);
    BuildGymMedia(gym);
    BuildGymStory(gym);
    BuildBackKey(scene, gamePlay, result);
}

}  // namespace

void RegisterGamePlayScene(Engine& engine) {
    engine.RegisterScene("GamePlay", WithPlayerSettings(WithFixedLabels(BuildGamePlayScene)));
}

}  // namespace kw
