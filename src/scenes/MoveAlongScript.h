#pragma once
#include <optional>

#include "journal/Exercise.h"
#include "motion/CalibratedDetector.h"
#include "engine/Component.h"

namespace kw {

class GamePlayScript;
class GameObject;
class LocalizationText;
class Text;
class Toggle;

// Move-along mode: the motion feed's samples go to the detector of the
// exercise in play. A station's set starts with the calibration ("do two slow
// repetitions", redone from the box's button), whose two repetitions count
// too. At a station each repetition it sees counts one on the
// counter and paces the animation, on the two sides in turn; the countdown
// and verdict are the tap mode's. On the jogging and swimming levels each
// step or stroke keeps the bar going for a while, as the sprint button or the
// steering would. Nothing else counts while the mode is on: the tap buttons,
// the sprint button and the idle animation add none. Shows whether a sensor is
// read and when it last saw a repetition. The device's sensors are asked for
// only while the mode plays a set; with the mode off the box says how to
// switch it on, any samples are dropped and the level is played by tapping.
class MoveAlongScript : public Component {
public:
    // The pacing one repetition gives: three taps' worth plays the animation
    // at its fastest for about one repetition.
    static constexpr int kRepetitionPacing = 3;

    GamePlayScript* gamePlay = nullptr;
    GameObject* row = nullptr;  // the toggle and the status line, shown at a station
    Toggle* mode_Toggle = nullptr;
    Text* status_Text = nullptr;
    GameObject* recalibrate_Button = nullptr;  // shown while the sensor plays a station's set
    LocalizationText* barHint = nullptr;  // under the bar of the jogging or swimming level: what fills it, and when the sensor last saw it

    void Update() override;
    // The sensors are read no more once the gym is left.
    void OnDisable() override;
    void ModeChanged();
    void Recalibrate();
    int repetitionsSeen() const { return seen_; }

private:
    bool AtStation() const;
    bool BarShown() const;
    // The exercise the sensor would play now: the station's, or the bar level's
    // once its bar shows; none elsewhere.
    std::optional<Exercise> Played() const;
    void Feed(Exercise exercise);
    void Counted(Exercise exercise);
    void ShowStatus(Exercise exercise);
    // Samples came lately: a sensor is being read.
    bool Reading() const;
    void ShowBarHint(bool sensor);

    std::optional<CalibratedDetector> detector_;
    Exercise detecting_ = Exercise::Squat;
    std::optional<double> lastSample_;      // sensor time of the newest sample
    std::optional<double> lastRepetition_;  // sensor time of the newest repetition's top
    double lastSampleAt_ = -1;              // game time it came
    bool nextRight_ = true;
    int seen_ = 0;
};

}  // namespace kw
