#include "scenes/MoveAlongScript.h"

#include <cmath>

#include "gameplay/GamePlayScript.h"
#include "gameplay/WorkoutSetTracker.h"
#include "localization/LocalizationText.h"
#include "localization/Phrase.h"
#include "motion/RepetitionProfile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/PlayerSettings.h"

namespace kw {
namespace {

// Samples older than this mean the sensor went quiet.
constexpr double kQuietAfter = 1.0;
// How long a step or a stroke keeps the bar going: a little more than the
// time to the next one at the slowest pace of jogging on the spot (0.45 s a
// step) or of swimming strokes (3 s), so that a steady player's bar never stops
// and a player who stops has it stop within a step's or a stroke's time.
constexpr float kStepKeepsGoing = 0.6f;
constexpr float kStrokeKeepsGoing = 3.5f;

}  // namespace

bool MoveAlongScript::AtStation() const {
    return gamePlay && gamePlay->StartExerciseDailoug && gamePlay->StartExerciseDailoug->activeInHierarchy() &&
           !GameConstants::isGameOver;
}

bool MoveAlongScript::BarShown() const {
    return gamePlay && gamePlay->exericesFilBar && gamePlay->exericesFilBar->activeInHierarchy() && !GameConstants::isGameOver;
}

std::optional<Exercise> MoveAlongScript::Played() const {
    if (!gamePlay) return std::nullopt;
    const int level = GameConstants::PlayingLevel();
    if (level == kJoggingLevel || level == kSwimmingLevel) {
        if (!BarShown()) return std::nullopt;
        return level == kJoggingLevel ? Exercise::Jogging : Exercise::Swimming;
    }
    const std::optional<Exercise> station = gamePlay->setTracker ? gamePlay->setTracker->exercise() : std::nullopt;
    if (!AtStation() || !station || IsBarExercise(*station)) return std::nullopt;
    return station;
}

void MoveAlongScript::Update() {
    const std::optional<Exercise> played = Played();
    // The open music panel takes the row's place; the mode goes on behind it. On a bar
    // level the stick may be where the row is: the hint under the bar says what fills it.
    const bool musicOpen = gamePlay && gamePlay->musicPlayer && gamePlay->musicPlayer->activeInHierarchy();
    const bool shown = played && !IsBarExercise(*played) && !musicOpen;
    if (row && row->activeSelf() != shown) row->SetActive(shown);
    const bool moving = played && mode_Toggle && mode_Toggle->isOn();
    if (gamePlay) {
        gamePlay->SensorPlaysTheSet(moving && !IsBarExercise(*played));
        gamePlay->SensorFillsTheBar(moving && IsBarExercise(*played));
    }
    if (played && IsBarExercise(*played)) ShowBarHint(moving);
    if (recalibrate_Button) SetShown(recalibrate_Button, moving && !IsBarExercise(*played));
    engine().input().motion().SetWanted(moving);
    if (!moving) {
        engine().input().motion().Take();  // tap mode: nothing reads them
        detector_.reset();
        if (status_Text && played) status_Text->text = Phrase(engine(), "move_along_off");
        return;
    }
    Feed(*played);
    ShowStatus(*played);
}

void MoveAlongScript::Feed(Exercise exercise) {
    if (!detector_ || detecting_ != exercise) {
        // What came before the station or the bar was not part of the set.
        // A station's set is counted at the levels of the player's own range; a step or a stroke at the usual ones.
        detector_.emplace(exercise, !IsBarExercise(exercise));
        detecting_ = exercise;
        engine().input().motion().Take();
        return;
    }
    MotionFeed& feed = engine().input().motion();
    const auto samples = feed.Take();
    if (samples.empty()) return;
    lastSampleAt_ = engine().time().unscaledTime;
    for (const MotionSample& sample : samples) {
        feed.Record(sample);
        lastSample_ = sample.t;
        for (const double top : detector_->Feed(sample)) {
            lastRepetition_ = top;
            ++seen_;
            Counted(exercise);
        }
    }
}

void MoveAlongScript::OnDisable() { engine().input().motion().SetWanted(false); }

void MoveAlongScript::Recalibrate() {
    if (detector_) detector_->Recalibrate();
}

void MoveAlongScript::Counted(Exercise exercise) {
    if (IsBarExercise(exercise)) {
        gamePlay->SensedStride(exercise == Exercise::Jogging ? kStepKeepsGoing : kStrokeKeepsGoing);
        return;
    }
    gamePlay->SensedRepetition(kRepetitionPacing, nextRight_);
    nextRight_ = !nextRight_;
}

void MoveAlongScript::ShowStatus(Exercise exercise) {
    if (!status_Text) return;
    Engine& game = engine();
    const bool reading = Reading();
    std::string status;
    if (!reading && !game.input().motion().sensorPresent()) status = Phrase(game, "move_along_no_sensor");
    else if (!reading) status = Phrase(game, "move_along_quiet");
    else if (detector_ && detector_->calibrating())
        status = Phrase(game, "move_along_calibrating", detector_->calibrationSeen());
    else if (!lastRepetition_) status = Phrase(game, "move_along_reading");
    else status = Phrase(game, "move_along_last", std::lround(*lastSample_ - *lastRepetition_));
    if (ProfileOf(exercise).poorlySensedInHand) status += "\n" + Phrase(game, "move_along_poorly");
    status_Text->text = status;
}

bool MoveAlongScript::Reading() const {
    return lastSampleAt_ >= 0 && engine().time().unscaledTime - lastSampleAt_ <= kQuietAfter;
}

void MoveAlongScript::ShowBarHint(bool sensor) {
    if (!barHint) return;
    const bool jogging = GameConstants::PlayingLevel() == kJoggingLevel;
    // Tapped, the hint is a fixed phrase its own component keeps in the player's
    // language; read by the sensor, it also says when a step or stroke was last seen.
    barHint->setEnabled(!sensor);
    if (!sensor) {
        barHint->key = jogging ? "jog_hint" : "swim_hint";
        return;
    }
    Text* label = barHint->gameObject().GetComponent<Text>();
    if (!label) return;
    Engine& game = engine();
    if (!Reading() && !game.input().motion().sensorPresent()) label->text = Phrase(game, "bar_hint_no_sensor");
    else if (!Reading()) label->text = Phrase(game, "move_along_quiet");
    else if (!lastRepetition_) label->text = Phrase(game, jogging ? "jog_hint_moving" : "swim_hint_moving");
    else label->text = Phrase(game, jogging ? "jog_hint_last" : "swim_hint_last", std::lround(*lastSample_ - *lastRepetition_));
}

void MoveAlongScript::ModeChanged() {
    if (!mode_Toggle) return;
    PlayerSettings settings = PlayerSettings::Load(engine().prefs());
    settings.moveAlong = mode_Toggle->isOn();
    settings.Save(engine().prefs());
}

}  // namespace kw
