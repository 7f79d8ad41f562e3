// The exercise panel's answers to the player: the "+1" and the counter's pulse,
// the cues on the tap buttons, and the sounds of a repetition and of a wrong tap.
#include "gameplay/ExerciseFeedback.h"
#include "gameplay/GamePlayScript.h"
#include "media/SoundManagerScript.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scenes/GymBuilder.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

constexpr Color32 kCue{255, 226, 90, 255};
constexpr Color32 kShade{40, 44, 54, 255};
constexpr float kOutline = 6;
constexpr float kArrowGap = 6;

// A frame of four bars just outside the parent's edges.
GameObject& Outline(GameObject& parent) {
    GameObject& frame = MakeGroup(parent, "tapOutline", Place::Fill(-kOutline));
    const float t = kOutline;
    MakePanel(frame, "top", {{0, 1}, {1, 1}, {0, 0}, {0, t}, {0.5f, 1}}, kCue);
    MakePanel(frame, "bottom", {{0, 0}, {1, 0}, {0, 0}, {0, t}, {0.5f, 0}}, kCue);
    MakePanel(frame, "left", {{0, 0}, {0, 1}, {0, 0}, {t, 0}, {0, 0.5f}}, kCue);
    MakePanel(frame, "right", {{1, 0}, {1, 1}, {0, 0}, {t, 0}, {1, 0.5f}}, kCue);
    return frame;
}

// An arrow standing over the parent's top edge, pointing down at it: a stem
// and a square turned on its corner for the head.
GameObject& DownArrow(GameObject& parent) {
    GameObject& arrow = MakeGroup(parent, "tapArrow", {{0.5f, 1}, {0.5f, 1}, {0, kOutline + kArrowGap}, {64, 76}, {0.5f, 0}});
    MakePanel(arrow, "stem", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {20, 40}, {0.5f, 1}}, kCue);
    Image& head = MakePanel(arrow, "head", Place::Centered({0, -12}, {36, 36}), kCue);
    head.transform().setLocalEulerAngles({0, 0, 45});
    return arrow;
}

ExerciseFeedback::TapSide Cues(Button& button, ExerciseFeedback& feedback, int index) {
    GameObject& object = button.gameObject();
    ExerciseFeedback::TapSide side;
    side.button = &button;
    side.outline = &Outline(object);
    side.arrow = &DownArrow(object);
    side.waiting = &MakeButton(object, "waitingTap", Place::Fill(), "WAIT", [&feedback, index] { feedback.NotThisOne(index); },
                               kShade, 34)
                        .gameObject();
    side.waiting->SetActive(false);  // until a tap makes this side wait
    if (Transform* label = object.transform().Find("Text")) side.label = &label->gameObject();
    return side;
}

}  // namespace

void BuildExerciseFeedback(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    GameObject* panel = gamePlay.StartExerciseDailoug;
    if (!panel || !gamePlay.IncrementTextButtonLeft || !gamePlay.IncrementTextButtonRight) return;
    auto& feedback = panel->AddComponent<ExerciseFeedback>();
    feedback.gamePlay = &gamePlay;
    feedback.sides = {Cues(*gamePlay.IncrementTextButtonLeft, feedback, 0), Cues(*gamePlay.IncrementTextButtonRight, feedback, 1)};
    feedback.counter = gamePlay.CounterIncrementText;
    // Right of the counter's widest figure (three digits at the pulse's height, at any text
    // size) and clear of the TAP button beside it.
    feedback.plusOne = &MakeLabel(*panel, "plusOne", {{0.5f, 0.5f}, {0.5f, 0.5f}, {80, -10}, {90, 70}, {0, 0.5f}}, "+1", 40, kCue,
                                  TextAnchor::MiddleLeft);
    if (gamePlay.soundManager_Script) feedback.voice = gamePlay.soundManager_Script->gameObject().GetComponent<AudioSource>();
    feedback.repetitionClip = NamedClip("repetition");
    feedback.notThisOneClip = NamedClip("notThisOne");
}

}  // namespace kw
