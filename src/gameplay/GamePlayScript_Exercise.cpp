// The exercise panel: the two tap buttons, the pacing they set, and the
// repetition counter that the exercise animation advances.
#include <string>

#include "gameplay/GamePlayScript.h"
#include "gameplay/WorkoutSetTracker.h"
#include "media/SoundManagerScript.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

// The pacing value falls by this much on every physics step. Its thresholds
// are compared in single precision, so the falling value lands just under 0.4
// and 0.1 and those steps miss their bands.
constexpr float kPacingDecay = 0.1f;
constexpr float kFastFrom = 0.4f;
constexpr float kSlowBandLow = 0.1f;
constexpr float kSlowBandHigh = 0.2f;
constexpr float kFastSpeed = 2.0f;
constexpr float kNormalSpeed = 1.0f;
constexpr float kSlowSpeed = 0.5f;

// ExerciseCounterValueMethod tests for this count by equality, so the repetitions before and after
// it leave the popup alone.
constexpr int kEncourageAt = 20;
constexpr float kEncourageSeconds = 10;

// A beat on one side: sets the pacing and hands the next beat to the other side.
void Pace(GamePlayScript& gamePlay, int value, Button* side, Button* other) {
    if (gamePlay.soundManager_Script) gamePlay.soundManager_Script->PlayAudioClip("buttonClick");
    gamePlay.exerciseSpeedCheckTime = static_cast<float>(value);
    if (gamePlay.repetitionsFromSensor) return;  // both buttons stay off: no tap is due
    if (side) side->interactable = false;
    if (other) other->interactable = true;
}

void Tap(GamePlayScript& gamePlay, int value, Button* tapped, Button* other) {
    // The sensor plays the set: a tap would count what nobody did.
    if (gamePlay.repetitionsFromSensor) return;
    Pace(gamePlay, value, tapped, other);
    if (gamePlay.setTracker) gamePlay.setTracker->CountTap();
}

Animator* PlayerAnimator(const GamePlayScript& gamePlay) {
    return gamePlay.currentPlayer ? gamePlay.currentPlayer->GetComponent<Animator>() : nullptr;
}

}  // namespace

void GamePlayScript::counterIncrementRight(int value) {
    Tap(*this, value, IncrementTextButtonRight, IncrementTextButtonLeft);
}

void GamePlayScript::counterIncrementLeft(int value) {
    Tap(*this, value, IncrementTextButtonLeft, IncrementTextButtonRight);
}

void GamePlayScript::SensorPlaysTheSet(bool sensor) {
    if (sensor == repetitionsFromSensor) return;
    repetitionsFromSensor = sensor;
    // While the sensor plays, the TAP buttons take no press and none shows as
    // due; back to tapping, either may start, as at a set's start.
    for (Button* button : {IncrementTextButtonRight, IncrementTextButtonLeft})
        if (button) button->interactable = !sensor;
}

void GamePlayScript::SensedRepetition(int pacing, bool right) {
    if (right) Pace(*this, pacing, IncrementTextButtonRight, IncrementTextButtonLeft);
    else Pace(*this, pacing, IncrementTextButtonLeft, IncrementTextButtonRight);
    CountRepetition();
    if (setTracker) setTracker->MarkMoved();
}

// Works on the value the last tap set: lowers it, then picks the animation speed from the result.
// After a tap of 1, the steps at 0.9 down to 0.5 run fast, those near 0.4 and 0.3 normal, the one
// near 0.2 slow, and the last ones normal again.
void GamePlayScript::PacingStep() {
    Animator* animator = PlayerAnimator(*this);
    float& t = exerciseSpeedCheckTime;
    auto setSpeed = [animator](float speed) {
        if (animator) animator->speed = speed;
    };
    // Once the value is below zero no branch here runs, so the animator keeps the normal speed set
    // by the last falling step until the next tap.
    if (t >= 0) {
        t = t - kPacingDecay;
        setSpeed(kNormalSpeed);
    }
    // These tests must follow the normal speed set above, since they override it. A value between
    // the slow and fast bands keeps it.
    if (t >= kFastFrom) setSpeed(kFastSpeed);
    if (t >= kSlowBandLow && t <= kSlowBandHigh) setSpeed(kSlowSpeed);
}

void GamePlayScript::ExerciseCounterValueMethod() {
    // With the sensor playing, the animation only shows the pace; it counts nothing.
    if (!repetitionsFromSensor) CountRepetition();
}

void GamePlayScript::CountRepetition() {
    const std::string lang = engine().prefs().GetString(PrefKeys::lang);
    ++exerciseCounterValue;
    if (CounterIncrementText) CounterIncrementText->text = std::to_string(exerciseCounterValue);
    if (exerciseCounterValue != kEncourageAt) return;

    GameObject* popup = exerciseObjective.get();
    if (!popup) return;
    Transform* first = popup->transform().GetChild(0);
    if (Text* line = first ? first->gameObject().GetComponent<Text>() : nullptr) {
        if (lang == "zh") line->text = LevelConstants::At(LevelConstants::exerciseObjective_ZH, GameConstants::PlayingLevel());
        if (lang == "en") line->text = LevelConstants::At(LevelConstants::exerciseObjective, GameConstants::PlayingLevel());
    }
    popup->SetActive(true);
    engine().Destroy(*popup, kEncourageSeconds);
}

}  // namespace kw
