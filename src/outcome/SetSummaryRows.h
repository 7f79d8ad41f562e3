#pragma once
#include <future>
#include <optional>

#include "gameplay/WorkoutSetTracker.h"
#include "engine/Component.h"

namespace kw {

class GameObject;
class Text;

// The result dialog's rows about the set just played, below its cash rows:
// repetitions against the target, active time, pace, the estimate (of a
// tapped set "if you moved along") with how it is worked out, and "new best" once the journal has
// said so (a frame or two after the verdict, from its writer).
class SetSummaryRows : public Component {
public:
    Text* repsCaption_Text = nullptr;  // "REPS", or "PROGRESS" for a bar
    Text* reps_Text = nullptr;
    Text* activeTime_Text = nullptr;
    Text* pace_Text = nullptr;
    Text* estimateCaption_Text = nullptr;  // "IF YOU MOVED ALONG", or "YOU MOVED ALONG" for a moved set
    Text* estimate_Text = nullptr;
    Text* estimateHow_Text = nullptr;
    GameObject* newBest_Label = nullptr;

    void Show(const SetSummary& summary);
    void Update() override;

private:
    std::shared_future<Journal::SetOutcome> outcome_;
};

}  // namespace kw
