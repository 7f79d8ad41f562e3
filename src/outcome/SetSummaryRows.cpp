/*
 * Fills the result rows from a finished set, then waits for the journal's answer without holding
 * up the game. Show writes the texts at once and keeps the summary's future; Update polls that
 * future each frame and settles the "new best" label once.
 */
#include "outcome/SetSummaryRows.h"

#include <fmt/format.h>

#include "journal/SetFigures.h"
#include "localization/Phrase.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kw {

namespace {

void Put(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void SetSummaryRows::Show(const SetSummary& summary) {
    const SetRecord& set = summary.set;
    const bool bar = IsBarExercise(set.exercise);
    Engine& game = engine();
    Put(repsCaption_Text, Phrase(game, bar ? "journal_progress_caps" : "journal_reps_caps"));
    // A bar exercise keeps a percentage in reps, so 80 reads "80%" with no target and no pace;
    // otherwise 12 of 15 reads "12 / 15".
    Put(reps_Text, bar ? fmt::format("{}%", set.reps) : fmt::format("{} / {}", set.reps, set.target));
    Put(activeTime_Text, ClockText(set.activeSeconds));
    Put(pace_Text,
        bar ? "-" : Phrase(game, "journal_pace_value", {OneDecimal(PacePerMinute(set.reps, set.activeSeconds))}));
    Put(estimateCaption_Text, Phrase(game, set.moved ? "moved_caps" : "moved_along_caps"));
    Put(estimate_Text, Phrase(game, "journal_kcal_value", {std::to_string(summary.kcal)}));
    const std::string weight = Phrase(game, set.weightAssumed ? "journal_weight_assumed" : "journal_weight",
                                      {fmt::format("{}", set.weightKg)});
    // The weight phrase built above is nested in this one, and the time is given in minutes: 90
    // active seconds become 1.5.
    Put(estimateHow_Text, Phrase(game, "journal_estimate_how",
                                 {OneDecimal(MetOf(set.exercise)), weight, OneDecimal(set.activeSeconds / 60)}));
    SetShown(newBest_Label, false);
    outcome_ = summary.outcome;
}

void SetSummaryRows::Update() {
    // A zero wait only asks whether the answer is there, so the frame is never blocked. The
    // valid() test must come first, as waiting on an empty future is undefined.
    if (!outcome_.valid() || outcome_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    SetShown(newBest_Label, outcome_.get().newBest);
    // Emptying the future stops the polling until Show brings another.
    outcome_ = {};
}

}  // namespace kw
