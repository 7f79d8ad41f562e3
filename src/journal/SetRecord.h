#pragma once
#include <optional>
#include <string>
#include <vector>

#include "journal/Exercise.h"
#include "journal/JournalClock.h"

namespace kw {

enum class Verdict { Complete, Failed, Abandoned };
std::string_view VerdictName(Verdict verdict);  // "complete", "failed", "abandoned"
std::optional<Verdict> VerdictNamed(std::string_view name);

// One finished set as the game hands it to the journal. A bar level's set
// counts the bar in percent: target 100, reps the percent filled.
struct SetRecord {
    WallTime startedAt;
    int level = 0;
    Exercise exercise = Exercise::Squat;
    int target = 0;
    int reps = 0;
    Verdict verdict = Verdict::Complete;
    double activeSeconds = 0;  // the countdown running, or the bar advancing
    int taps = 0;
    double weightKg = 0;       // the weight the estimate used, kept with the set
    bool weightAssumed = true;
    bool moved = false;        // a motion sensor's repetitions drove it, not taps
};

// A set as the journal keeps it: its dates worked out from its start, its estimate fixed.
struct StoredSet {
    std::string startedAt;  // UTC, "2026-12-24T09:51:36Z"
    std::string localDate;  // "2026-12-24"
    int level = 0;
    Exercise exercise = Exercise::Squat;
    int target = 0;
    int reps = 0;
    Verdict verdict = Verdict::Complete;
    double activeSeconds = 0;
    int taps = 0;
    double weightKg = 0;
    bool weightAssumed = true;
    int kcal = 0;
    bool moved = false;
};

// The intake form's figures, each absent when the form left it out.
struct Profile {
    std::optional<double> weightKg, heightCm, ageYears;
};

// What the progress screen shows, read in one go.
struct ProgressReport {
    static constexpr int kChartDays = 14;
    struct Day {
        std::string date;
        double activeMinutes = 0;
    };
    std::vector<Day> days;  // oldest first, the last is today
    int sets = 0;
    long reps = 0;  // of the exercises counted in repetitions: a bar's percent is none
    double activeMinutes = 0;
    long kcal = 0;       // the estimates of every set
    int movedSets = 0;   // of the sets, those moved along
    long movedKcal = 0;  // their estimates: what the player burnt
    int streakDays = 0;
    std::vector<StoredSet> bests;   // one per exercise with a finished set, in exercise order
    std::vector<StoredSet> recent;  // the last sets recorded, newest first
};

}  // namespace kw
