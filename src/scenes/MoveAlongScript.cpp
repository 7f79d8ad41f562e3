#include "scenes/MoveAlongScript.h"

#include <cmath>

#include "gameplay/GamePlayScript.h"
#include "gameplay/WorkoutSetTracker.h"
#include "localization/Phrase.h"
#include "motion/RepetitionProfile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "state/GameConstants.h"
#include "state/PlayerSettings.h"

namespace kw {
namespace {

// Samples older than this mean the sensor went quiet.
constexpr double kQuietAfter = 1.0;

}  // namespace

bool MoveAlongScript::AtStation() const {
    return gamePlay && gamePlay->StartExerciseDailoug && gamePlay->StartExerciseDailoug->activeInHierarchy() &&
           !GameConstants::isGameOver;
}

void MoveAlongScript::Update() {
    const std::optional<Exercise> exercise =
        gamePlay && gamePlay->setTracker ? gamePlay->setTracker->exercise() : std::nullopt;
    const Exercise station = exercise.value_or(Exercise::Jogging);
    const bool shown = AtStation() && !IsBarExercise(station);
    // The open music panel takes the row's place; the mode goes on behind it.
    const bool musicOpen = gamePlay && gamePlay->musicPlayer && gamePlay->musicPlayer->activeInHierarchy();
    if (row && row->activeSelf() != (shown && !musicOpen)) row->SetActive(shown && !musicOpen);
    const bool moving = shown && mode_Toggle && mode_Toggle->isOn();
    if (gamePlay) gamePlay->SensorPlaysTheSet(moving);
    if (!moving) {
        engine().input().motion().Take();  // tap mode: nothing reads them
        detector_.reset();
        return;
    }
    gamePlay->setTracker->MarkMoved();
    Feed(station);
    ShowStatus(station);
}

void MoveAlongScript::Feed(Exercise exercise) {
    if (!detector_) {
        // What came before the station was not part of the set.
        detector_.emplace(exercise);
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
        const std::optional<double> top = detector_->Feed(sample);
        if (!top) continue;
        lastRepetition_ = *top;
        ++seen_;
        gamePlay->SensedRepetition(kRepetitionPacing, nextRight_);
        nextRight_ = !nextRight_;
    }
}

void MoveAlongScript::ShowStatus(Exercise exercise) {
    if (!status_Text) return;
    Engine& game = engine();
    const bool reading = lastSampleAt_ >= 0 && game.time().unscaledTime - lastSampleAt_ <= kQuietAfter;
    std::string status;
    if (!reading && !game.input().motion().sensorPresent()) status = Phrase(game, "move_along_no_sensor");
    else if (!reading) status = Phrase(game, "move_along_quiet");
    else if (!lastRepetition_) status = Phrase(game, "move_along_reading");
    else status = Phrase(game, "move_along_last", std::lround(*lastSample_ - *lastRepetition_));
    if (ProfileOf(exercise).poorlySensedInHand) status += "\n" + Phrase(game, "move_along_poorly");
    status_Text->text = status;
}

void MoveAlongScript::ModeChanged() {
    if (!mode_Toggle) return;
    PlayerSettings settings = PlayerSettings::Load(engine().prefs());
    settings.moveAlong = mode_Toggle->isOn();
    settings.Save(engine().prefs());
}

}  // namespace kw
