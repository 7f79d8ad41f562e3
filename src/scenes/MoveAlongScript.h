#pragma once
#include <optional>

#include "journal/Exercise.h"
#include "motion/RepetitionDetector.h"
#include "engine/Component.h"

namespace kw {

class GamePlayScript;
class GameObject;
class Text;
class Toggle;

// Move-along mode at a station: the motion feed's samples go to the station's
// exercise detector, and each repetition it sees counts one on the counter and
// paces the animation, on the two sides in turn; the countdown and verdict are
// the tap mode's. Nothing else counts while the mode is on: the tap buttons
// and the idle animation add none. Shows whether a sensor is read and when it
// last saw a repetition; with the mode off the samples are dropped and the
// station is played by tapping.
class MoveAlongScript : public Component {
public:
    // The pacing one repetition gives: three taps' worth plays the animation
    // at its fastest for about one repetition.
    static constexpr int kRepetitionPacing = 3;

    GamePlayScript* gamePlay = nullptr;
    GameObject* row = nullptr;  // the toggle and the status line, shown at a station
    Toggle* mode_Toggle = nullptr;
    Text* status_Text = nullptr;

    void Update() override;
    void ModeChanged();
    int repetitionsSeen() const { return seen_; }

private:
    bool AtStation() const;
    void Feed(Exercise exercise);
    void ShowStatus(Exercise exercise);

    std::optional<RepetitionDetector> detector_;
    std::optional<double> lastSample_;      // sensor time of the newest sample
    std::optional<double> lastRepetition_;  // sensor time of the newest repetition's top
    double lastSampleAt_ = -1;              // game time it came
    bool nextRight_ = true;
    int seen_ = 0;
};

}  // namespace kw
