#include "journal/SampleHistory.h"

#include "journal/Estimate.h"

namespace kw {

namespace {

struct SampleLevel {
    int level;
    Exercise exercise;
    int target;
    double seconds;  // a station's countdown, or a full bar's physics steps
};

// The levels as the game plays them: a station's 60 s countdown, or a bar
// that fills in 1 / 0.0007 steps of 0.02 s.
constexpr SampleLevel kLevels[] = {
    {1, Exercise::Squat, 30, 60},       {2, Exercise::Jogging, 100, 28.58}, {3, Exercise::Swimming, 100, 28.58},
    {4, Exercise::SitUp, 32, 60},       {5, Exercise::BicepCurl, 30, 60},   {6, Exercise::PunchingBag, 20, 60},
    {8, Exercise::PushUp, 35, 60},
};

}  // namespace

std::vector<SetRecord> SampleHistory(const JournalClock& clock, int days) {
    std::vector<SetRecord> sets;
    const WallTime now = clock.Now();
    for (int back = days - 1; back >= 0; --back) {
        if (back % 4 == 3) continue;  // a day off now and then
        const int count = 2 + (back * 7 + 3) % 5;
        for (int i = 0; i < count; ++i) {
            const SampleLevel& level = kLevels[static_cast<size_t>((back + i * 3) % std::size(kLevels))];
            SetRecord set;
            set.startedAt = now - std::chrono::hours(24 * back) - std::chrono::minutes(20 * (count - i));
            set.level = level.level;
            set.exercise = level.exercise;
            set.target = level.target;
            set.activeSeconds = level.seconds;
            const int swing = (back * 13 + i * 5) % 9 - 3;  // -3..5 around the target
            set.reps = IsBarExercise(level.exercise) ? 100 : level.target + swing;
            set.verdict = set.reps >= set.target ? Verdict::Complete : Verdict::Failed;
            if ((back + i) % 11 == 5) {
                set.verdict = Verdict::Abandoned;
                set.reps /= 2;
                set.activeSeconds /= 2;
            }
            set.taps = IsBarExercise(level.exercise) ? 12 : set.reps * 3;
            set.weightKg = kAssumedWeightKg;
            sets.push_back(set);
        }
    }
    return sets;
}

}  // namespace kw
