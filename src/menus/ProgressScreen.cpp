/*
 * Fills the progress screen from a journal report and refits it when the text size changes.
 * OnEnable lays the screen out, refills it from the last report if there is one and requests a new
 * one; Update polls for that answer and hands it to Fill. LayOut has to come before Fill, because
 * it sets chartHeight and recentShown_, by which Fill scales the chart and limits the list of last
 * sets.
 */
#include "menus/ProgressScreen.h"

#include <fmt/format.h>

#include "journal/Journal.h"
#include "journal/ProgressChart.h"
#include "journal/SetFigures.h"
#include "localization/Phrase.h"
#include "media/SoundManagerScript.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace kw {

namespace {

// The string table's key of each exercise's name, in exercise order.
constexpr const char* kExerciseKeys[] = {"exercise_squat",    "exercise_situp",   "exercise_pushup",  "exercise_bicep",
                                         "exercise_punch",    "exercise_jogging", "exercise_swimming"};
// Indexed by the verdict's numeric value, so the order here must follow the enum's.
constexpr const char* kVerdictKeys[] = {"verdict_complete", "verdict_failed", "verdict_abandoned"};

void Put(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

// A bar exercise shows its reps as a percentage without the target, 80 as "80%"; the others show
// both, such as "12 / 15".
std::string RepsText(const StoredSet& set) {
    return IsBarExercise(set.exercise) ? fmt::format("{}%", set.reps) : fmt::format("{} / {}", set.reps, set.target);
}

// The first `room` rows show a set each, while there are sets.
void FillRows(Engine& engine, std::vector<ProgressScreen::SetRow>& rows, const std::vector<StoredSet>& sets, size_t room) {
    for (size_t i = 0; i < rows.size(); ++i) {
        ProgressScreen::SetRow& row = rows[i];
        // Rows left over are hidden and keep their old texts. With five rows, three sets and room
        // for four, the first three show.
        SetShown(row.row, i < sets.size() && i < room);
        if (i >= sets.size() || i >= room) continue;
        const StoredSet& set = sets[i];
        Put(row.date, ShortDate(set.localDate));
        Put(row.exercise, Phrase(engine, kExerciseKeys[static_cast<size_t>(set.exercise)]));
        Put(row.reps, RepsText(set));
        Put(row.time, ClockText(set.activeSeconds));
        Put(row.verdict, Phrase(engine, kVerdictKeys[static_cast<size_t>(set.verdict)]));
    }
}

}  // namespace

void ProgressScreen::OnEnable() {
    LayOut();
    // Until the fresh answer comes, the last one is shown again in the
    // player's language now, which may have changed since it was filled.
    if (last_) Fill(*last_);
    if (journal) pending_ = journal->RequestProgress();
}

void ProgressScreen::Update() {
    // The text size can change while the screen is open. The refill is needed because a new layout
    // changes the chart's height and the number of rows that fit.
    if (engine().textScale() != laidOutFor_) {
        LayOut();
        if (last_) Fill(*last_);
    }
    // Waiting zero seconds only asks whether the answer is there, so the frame is not held up. The
    // test of valid() comes first, since an empty future must not be waited on.
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    last_ = pending_.get();
    // Emptying the future makes the check above return early, so one answer is filled in once and
    // not again every frame.
    pending_ = {};
    Fill(*last_);
}

void ProgressScreen::Fill(const ProgressReport& report) {
    SetShown(history, report.sets > 0);
    SetShown(emptyHint, report.sets == 0);
    Engine& game = engine();
    Put(sets_Text, WholeNumber(report.sets));
    Put(reps_Text, WholeNumber(static_cast<double>(report.reps)));
    Put(minutes_Text, WholeNumber(report.activeMinutes));
    Put(streak_Text, Phrase(game, report.streakDays == 1 ? "journal_day_value" : "journal_days_value",
                            {std::to_string(report.streakDays)}));
    PutEstimate(report);

    const ChartScale scale = ScaleChart(report);
    // Each bar's scale is a share of the chart's height: 0.5 in an area 200 units high gives 100.
    // The loop ends with the shorter list.
    for (size_t i = 0; i < chartBars.size() && i < scale.bars.size(); ++i)
        chartBars[i]->sizeDelta.y = static_cast<float>(scale.bars[i]) * chartHeight;
    for (size_t i = 0; i < chartDays.size() && i < report.days.size(); ++i)
        Put(chartDays[i], std::to_string(DayOfMonth(report.days[i].date)));
    if (goalLine) goalLine->setAnchoredPosition({goalLine->anchoredPosition().x, static_cast<float>(scale.goalLine) * chartHeight});

    FillRows(game, bestRows, report.bests, bestRows.size());
    // The layout clamps recentShown_ to zero or more, so the cast to an unsigned size cannot wrap
    // round.
    FillRows(game, recentRows, report.recent, static_cast<size_t>(recentShown_));
    Put(recentTitle_Text, Phrase(game, "last_sets_caps", recentShown_));
}

// Once a set was moved along, the figure is what the moved sets burnt; the
// tapped ones' estimate, what they would have burnt, is said apart in the note.
void ProgressScreen::PutEstimate(const ProgressReport& report) {
    Engine& game = engine();
    const bool moved = report.movedSets > 0;
    // With ten sets of which four were moved, both flags are true: of 300 kcal in all and 120
    // moved, the figure shows 120 and the note 180. With none moved, the figure is the whole 300.
    const bool tapped = report.sets > report.movedSets;
    Put(kcalCaption_Text, Phrase(game, moved ? "moved_caps" : "moved_along_caps"));
    Put(kcal_Text, Phrase(game, "journal_kcal_value", {WholeNumber(static_cast<double>(moved ? report.movedKcal : report.kcal))}));
    if (!moved) Put(estimateNote_Text, Phrase(game, "estimate_note"));
    else if (tapped)
        Put(estimateNote_Text,
            Phrase(game, "estimate_note_tapped", {WholeNumber(static_cast<double>(report.kcal - report.movedKcal))}));
    else Put(estimateNote_Text, Phrase(game, "estimate_note_moved"));
}

void ProgressScreen::LayOut() {
    laidOutFor_ = engine().textScale();
    const ProgressFit fit = LayOutProgress(layout, laidOutFor_);
    chartHeight = fit.chartHeight;
    recentShown_ = fit.recentRows;
}

void ProgressScreen::ProgressBackButton_OnClick() {
    if (soundManager_Script) soundManager_Script->PlayAudioClip("buttonClick");
    gameObject().SetActive(false);
    SetShown(MainMenu_Objects, true);
    SetShown(mainMenu_UI, true);
}

}  // namespace kw
