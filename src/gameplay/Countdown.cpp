#include "gameplay/Countdown.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "gameplay/LevelResult.h"
#include "host/Constant.h"
#include "media/SoundManagerScript.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

constexpr float kTimeWithoutLevel = 1000;  // a scene started with no level chosen
constexpr float kWarningBelow = 11;        // seconds
constexpr float kSecondsCap = 59;          // the label never reads 60
constexpr float kExtraTime = 60;
constexpr double kRefreshSeconds = 0.2;
constexpr double kWarningEvery = 1;
constexpr double kFlashSeconds = 2;  // real time: long enough to read, whatever the game's speed
constexpr Color32 kWarningColor{255, 111, 0, 255};
constexpr Color32 kCalmColor{255, 255, 255, 255};

// The pulse beside the label: the legacy animation on the first child of its parent.
Animation* WarningPulse(const Text* label) {
    if (!label) return nullptr;
    Transform* parent = label->transform().parent();
    Transform* first = parent ? parent->GetChild(0) : nullptr;
    return first ? first->gameObject().GetComponent<Animation>() : nullptr;
}

}  // namespace

void Countdown::Start() {
    // A scene started before any level is chosen (levelNo 0) has no level's time to count.
    startTimer(GameConstants::levelNo < 1
                   ? kTimeWithoutLevel
                   : static_cast<float>(LevelConstants::At(LevelConstants::levelTime, GameConstants::PlayingLevel())));
}

void Countdown::Update() { Step(); }

void Countdown::startTimer(float from) {
    // Must be cleared first: with stop set, Step would return at once and the label's coroutine
    // would end without drawing.
    stop = false;
    timeLeft = from;
    Step();
    StartCoroutine(RefreshLabel());
}

void Countdown::AddTimeOne() {
    if (soundManager_Script) soundManager_Script->PlayAudioClip("buttonClick");
    // Paid whenever the host reports the video watched, ticking or not.
    if (Constant* bridge = Constant::instance.get())
        bridge->openVideo([this] {
            timeLeft += kExtraTime;
            StartCoroutine(FlashTimeAdded());
        });
}

void Countdown::Step() {
    // While any of these holds the clock, timeLeft keeps its value and the label goes on showing
    // the last minutes and seconds.
    if (GameConstants::isGameOver || GameConstants::isGamePause || !GameConstants::isGameStarted || !stratCountDown ||
        stop)
        return;

    timeLeft -= engine().time().deltaTime;
    minutes = std::floor(timeLeft / 60);
    // With 59.7 seconds left the cap gives 59, where rounding for the label would give 60.
    seconds = std::min(std::fmod(timeLeft, 60.0f), kSecondsCap);

    // Time is up once timeLeft drops below zero: -0.01 floors to minute -1, while exactly 0 is
    // still minute 0.
    if (minutes < 0) {
        stop = true;
        minutes = 0;
        seconds = 0;
        // levelCheck is not cleared here or in startTimer, so a restarted timer does not ask for
        // the verdict twice.
        if (!levelCheck) {
            levelCheck = true;
            if (gameOverScript) gameOverScript->CountCheck();
        }
    }

    Animation* pulse = WarningPulse(text);
    // The minute test matters: at 1:05 the seconds are below 11 too. timerWarning keeps later
    // frames from starting another sound loop.
    if (minutes == 0 && seconds < kWarningBelow && !timerWarning) {
        if (text) text->color = kWarningColor;
        if (pulse) pulse->setEnabled(true);
        timerWarning = true;
        StartCoroutine(WarningLoop());
        return;
    }
    if (seconds > kWarningBelow) {
        if (text) text->color = kCalmColor;
        if (pulse) pulse->setEnabled(false);
        timerWarning = false;
    }
}

Routine Countdown::RefreshLabel() {
    while (!stop) {
        // "{0:0}:{1:00}": whole minutes, then seconds rounded half away from zero, two digits at least.
        if (text) text->text = fmt::format("{}:{:02}", std::lround(minutes), std::lround(seconds));
        co_await WaitForSeconds{kRefreshSeconds};
    }
}

Routine Countdown::FlashTimeAdded() {
    if (!timeAdded) co_return;
    const int flash = ++flashes_;
    timeAdded->SetActive(true);
    co_await WaitForSecondsRealtime{kFlashSeconds};
    if (flash == flashes_) timeAdded->SetActive(false);  // a later flash keeps it up for its own time
}

Routine Countdown::WarningLoop() {
    if (GameConstants::isGameOver || GameConstants::isGamePause || !timerWarning) co_return;
    if (soundManager_Script) soundManager_Script->PlayAudioClip("timerWarning");
    co_await WaitForSeconds{kWarningEvery};
    // Each pass starts the next, and the test at the top ends the chain if the warning was cleared
    // or play was halted during the wait.
    StartCoroutine(WarningLoop());
}

}  // namespace kw
