// The in-play canvas of the "GamePlay" scene: the top bar, the objective and
// progress bars, the exercise panel and the walking controls.
#include <memory>
#include <string>
#include <utility>

#include "gameplay/GamePlayScript.h"
#include "localization/LocalizationText.h"
#include "localization/Phrase.h"
#include "outcome/GameOverScript.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/KeyShortcut.h"
#include "scenes/GymFrame.h"
#include "scenes/HudIcons.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/PlayerSettings.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// Texts the scene shows until the level's own texts replace them.
constexpr char kSceneShortName[] = "Workout";

constexpr Color32 kFillColor{90, 200, 90, 255};
constexpr Color32 kClockMark{255, 255, 255, 235};

// The selfie and music buttons' column: wide enough for "关闭音乐" on one line at the largest text size.
constexpr float kMediaButtonWidth = 170;
constexpr int kMediaButtonFont = 24;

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
    // Its box starts right of the short objective's tab, which may slide in beside it.
    const char* hint = GameConstants::PlayingLevel() == kJoggingLevel    ? "jog_hint"
                       : GameConstants::PlayingLevel() == kSwimmingLevel ? "swim_hint"
                                                                  : nullptr;
    if (hint) {
        Text& label = MakeLabel(bar.gameObject(), "exerciseHint", {{0.5f, 0}, {0.5f, 0}, {80, -6}, {696, 40}, {0.5f, 1}},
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
    // Wide enough for the +1 beside the count, short of the TAP buttons.
    MakePanel(panel, "counterBack", Place::Centered({0, 0}, {300, 186}), ui::kPanel);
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
    Image& marker = MakePanel(controls, "DestinationImage", Place::At({0, 0}, {-200, -200}, {56, 56}), kGymWarning);
    marker.raycastTarget = false;
    gamePlay.DestinationImage = &marker.gameObject();
    gamePlay.arrowImage = &MakePanel(controls, "arrowImage", Place::At({0.5f, 1}, {0, -150}, {72, 72}), kGymWarning).gameObject();
    // Between the runner in the middle and the column of selfie and music buttons, above SPRINT,
    // the joystick and a station's cue arrows, and under the jogging hint and the encouragement.
    gamePlay.musicPlayer =
        &Hidden(MakePanel(controls, "musicPlayer", Place::At({1, 0.5f}, {-42 - kMediaButtonWidth, 60}, {380, 224}), ui::kPanel).gameObject());
}

}  // namespace

GymCanvas BuildGymCanvas(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result) {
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
    return {hud, joystick, targetCount};
}

}  // namespace kw
