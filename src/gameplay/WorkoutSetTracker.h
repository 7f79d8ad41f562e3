#pragma once
#include <future>
#include <optional>
#include <string>

#include "journal/Journal.h"
#include "engine/Component.h"

namespace kw {

class GamePlayScript;
class Text;

// A finished set as the result dialog shows it.
struct SetSummary {
    SetRecord set;
    int kcal = 0;
    std::shared_future<Journal::SetOutcome> outcome;  // invalid without a journal
};

// Follows the set being played and hands it to the journal when it ends.
// A station set starts when the player enters the station and counts active
// time while the countdown runs; a bar set (jogging, swimming) starts when the
// bar first may advance and counts the physics steps on which it does. The
// set ends with the level's verdict, or is abandoned from the pause dialog.
// While a station set runs, it shows the count against the target ("18 / 30"),
// on every frame the same count as the counter above it.
class WorkoutSetTracker : public Component {
public:
    Journal* journal = nullptr;  // none: the game plays on without one
    GamePlayScript* gamePlayScript = nullptr;
    Text* targetCount_Text = nullptr;

    void BeginStationSet(const std::string& stationTag);
    void CountTap();
    // A motion sensor's repetition (or step or stroke) counted in the set
    // under way: the set was moved along, not tapped.
    void MarkMoved();
    // The set that ends with this verdict; none when no set was under way.
    std::optional<SetSummary> FinishSet(Verdict verdict);
    void AbandonSet();
    // The exercise of the set under way, none between sets.
    std::optional<Exercise> exercise() const;

    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Begin(Exercise exercise, int target);
    void CatchUp();
    int Reps() const;
    void ShowTargetCount();

    std::optional<SetRecord> set_;
    bool finished_ = false;  // one set a level: the verdict closes it for good
    float lastTimeLeft_ = 0;
    float lastFill_ = 0;
};

}  // namespace kw
