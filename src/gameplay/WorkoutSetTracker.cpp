/*
 * Keeps one set record from its start to its verdict, adding active time by comparing the
 * countdown or the bar with a mark left by the previous look. Station sets are started by a call
 * and followed in LateUpdate; bar sets start and advance in FixedUpdate. Both end in FinishSet,
 * which takes a last look, fills in the record, hands it to the journal and bars further sets.
 */
#include "gameplay/WorkoutSetTracker.h"

#include <fmt/format.h>

#include <cmath>

#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

constexpr int kBarTarget = 100;  // a bar set counts the bar in percent

float BarFillOf(const GamePlayScript* gamePlay) {
    const Image* fill = gamePlay ? ProgressBarFill(*gamePlay) : nullptr;
    return fill ? fill->fillAmount() : 0.0f;
}

}  // namespace

void WorkoutSetTracker::Begin(Exercise exercise, int target) {
    // FixedUpdate relies on this refusal: once a bar set is finished it may still call here on
    // every step.
    if (set_ || finished_) return;
    SetRecord set;
    set.startedAt = journal ? journal->clock().Now() : std::chrono::system_clock::now();
    set.level = GameConstants::PlayingLevel();
    set.exercise = exercise;
    set.target = target;
    set_ = set;
    // Both marks start at the present values, so time or progress from before the set is not
    // counted.
    lastTimeLeft_ = gamePlayScript && gamePlayScript->countDown ? gamePlayScript->countDown->timeLeft : 0;
    lastFill_ = BarFillOf(gamePlayScript);
}

void WorkoutSetTracker::BeginStationSet(const std::string& stationTag) {
    Begin(ExerciseOfStation(stationTag), LevelConstants::At(LevelConstants::totalCount, GameConstants::PlayingLevel()));
    ShowTargetCount();
}

std::optional<Exercise> WorkoutSetTracker::exercise() const {
    if (!set_) return std::nullopt;
    return set_->exercise;
}

void WorkoutSetTracker::MarkMoved() {
    if (set_) set_->moved = true;
}

void WorkoutSetTracker::CountTap() {
    if (set_) ++set_->taps;
}

// Active time since the last look: what the countdown ran down (a refill or
// extra time only moves the mark), or the bar's steps forward.
void WorkoutSetTracker::CatchUp() {
    if (!set_) return;
    if (IsBarExercise(set_->exercise)) {
        const float fill = BarFillOf(gamePlayScript);
        if (fill > lastFill_) {
            // A step counts whole however far the bar moved; a falling bar adds nothing and only
            // lowers the mark.
            set_->activeSeconds += engine().time().fixedDeltaTime;
            if (gamePlayScript->barFromSensor) MarkMoved();
        }
        lastFill_ = fill;
        return;
    }
    const Countdown* countdown = gamePlayScript ? gamePlayScript->countDown : nullptr;
    if (!countdown) return;
    const float now = std::max(countdown->timeLeft, 0.0f);
    // From a mark of 12.0, a reading of 11.5 adds 0.5 s; a refill to 20 adds none, and the next
    // drop is measured from 20.
    if (now < lastTimeLeft_) set_->activeSeconds += lastTimeLeft_ - now;
    lastTimeLeft_ = now;
}

int WorkoutSetTracker::Reps() const {
    // A fill of 0.756 gives 76 repetitions, on the same scale as the target of 100.
    if (set_ && IsBarExercise(set_->exercise)) return static_cast<int>(std::lround(BarFillOf(gamePlayScript) * kBarTarget));
    return gamePlayScript ? gamePlayScript->exerciseCounterValue : 0;
}

void WorkoutSetTracker::ShowTargetCount() {
    if (targetCount_Text && set_) targetCount_Text->text = fmt::format("{} / {}", Reps(), set_->target);
}

// Late, after the animators: a repetition counted by this frame's animation event shows in both figures.
void WorkoutSetTracker::LateUpdate() {
    if (!set_ || IsBarExercise(set_->exercise)) return;
    CatchUp();
    ShowTargetCount();
}

void WorkoutSetTracker::FixedUpdate() {
    const int level = GameConstants::PlayingLevel();
    if (!set_ && gamePlayScript && gamePlayScript->exericesBarCheck && (level == kJoggingLevel || level == kSwimmingLevel))
        Begin(level == kJoggingLevel ? Exercise::Jogging : Exercise::Swimming, kBarTarget);
    if (set_ && IsBarExercise(set_->exercise)) CatchUp();
}

std::optional<SetSummary> WorkoutSetTracker::FinishSet(Verdict verdict) {
    if (!set_) return std::nullopt;
    // Must come before the record is copied, or the time since the last look would be lost from
    // the summary and the calories.
    CatchUp();
    SetSummary summary;
    summary.set = *set_;
    summary.set.verdict = verdict;
    summary.set.reps = Reps();
    const EstimateWeight weight = journal ? journal->estimateWeight() : EstimateWeight{};
    summary.set.weightKg = weight.kg;
    summary.set.weightAssumed = weight.assumed;
    summary.kcal = KcalIfMovedAlong(summary.set.exercise, weight.kg, summary.set.activeSeconds);
    if (journal) summary.outcome = journal->RecordSet(summary.set);
    // Needs the set still in place, so it comes before the reset.
    ShowTargetCount();
    set_.reset();
    finished_ = true;
    return summary;
}

// Takes the same path as a verdict, so the set is still recorded when there is a journal, and no
// other can begin on this tracker.
void WorkoutSetTracker::AbandonSet() { FinishSet(Verdict::Abandoned); }

}  // namespace kw
