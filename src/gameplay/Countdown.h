#pragma once
#include "engine/Component.h"

namespace kw {

class LevelResult;
class SoundManagerScript;
class Text;

// The level's timer: counts down while the player stands at a station, shows
// minutes and seconds, warns in the last 11 seconds, and hands the verdict to
// the result screen when the time is up. Extra time paid flashes beside it.
class Countdown : public Component {
public:
    LevelResult* gameOverScript = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    float timeLeft = 300;
    bool stop = true;
    float minutes = 0;
    float seconds = 0;
    Text* text = nullptr;
    GameObject* timeAdded = nullptr;  // "+60 s", shown for a moment when extra time is paid
    bool timerWarning = false;
    bool stratCountDown = false;
    bool levelCheck = false;

    void Start() override;
    void Update() override;

    void startTimer(float from);
    void AddTimeOne();

private:
    void Step();
    Routine RefreshLabel();
    Routine WarningLoop();
    Routine FlashTimeAdded();

    int flashes_ = 0;
};

}  // namespace kw
