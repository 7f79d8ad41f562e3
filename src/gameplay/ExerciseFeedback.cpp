/*
 * Turns changes in the controller's count and wrong taps into sounds and short animations. Each
 * frame Update compares the count with the last one seen, restarts the effect timers if it rose,
 * refreshes the turn markers and then animates. The timers hold seconds since their effect began
 * and start at the full span, so nothing plays until a count or tap zeroes one. Positions and font
 * size are computed from the rest values Start stores, so no offset builds up.
 */
#include "gameplay/ExerciseFeedback.h"

#include <cmath>
#include <glm/glm.hpp>

#include "gameplay/GamePlayScript.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kw {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPlusOneRise = 40;    // canvas units over its life
constexpr float kPulseGrowth = 0.35f; // of the counter's font size, at the pulse's height
constexpr float kBreathsPerSecond = 1.4f;
constexpr float kBreathGrowth = 0.05f;  // of the next button's size
constexpr float kBob = 10;              // canvas units
constexpr float kShakeWidth = 14;       // canvas units

// 0 → 1 → 0 over a span, for a pulse.
float Bump(float since, float span) { return since < span ? std::sin(kPi * since / span) : 0.0f; }

}  // namespace

void ExerciseFeedback::Start() {
    // A count already present at the start gives no cue.
    if (gamePlay) seen_ = gamePlay->exerciseCounterValue;
    if (counter) counterFontSize_ = counter->fontSize;
    if (plusOne) {
        plusOneRestY_ = plusOne->transform().localPosition.y;
        plusOne->gameObject().SetActive(false);
    }
    for (size_t i = 0; i < sides.size(); ++i) {
        if (sides[i].arrow) arrowRestY_[i] = sides[i].arrow->transform().localPosition.y;
        if (sides[i].button) buttonRestX_[i] = sides[i].button->transform().localPosition.x;
    }
    ShowTurns();
}

void ExerciseFeedback::Update() {
    if (!gamePlay) return;
    // A jump of several in one frame gives one cue. A drop gives none, but seen_ follows it down,
    // so the next rise is noticed.
    if (gamePlay->exerciseCounterValue > seen_) Counted();
    seen_ = gamePlay->exerciseCounterValue;
    ShowTurns();
    Animate(engine().time().deltaTime);
}

void ExerciseFeedback::Counted() {
    if (voice && repetitionClip) voice->PlayOneShot(repetitionClip);
    sincePlusOne_ = 0;
    sincePulse_ = 0;
    if (plusOne) plusOne->gameObject().SetActive(true);
}

// Both sides share one timer, so a new tap restarts the shake and can move it to the other button.
void ExerciseFeedback::NotThisOne(int side) {
    if (voice && notThisOneClip) voice->PlayOneShot(notThisOneClip, 0.7f);
    shaken_ = side;
    sinceShake_ = 0;
}

// The button due is the one the controller leaves interactable; both are due before the first tap.
void ExerciseFeedback::ShowTurns() {
    for (const TapSide& side : sides) {
        if (!side.button) continue;
        const bool due = side.button->interactable;
        SetShown(side.outline, due);
        SetShown(side.arrow, due);
        SetShown(side.waiting, !due);
        SetShown(side.label, due);
    }
}

void ExerciseFeedback::Animate(float dt) {
    time_ += dt;
    sincePlusOne_ += dt;
    sincePulse_ += dt;
    sinceShake_ += dt;

    if (plusOne && plusOne->gameObject().activeSelf()) {
        const float life = std::min(1.0f, sincePlusOne_ / kPlusOneSeconds);
        plusOne->transform().localPosition.y = plusOneRestY_ + kPlusOneRise * life;
        // The fade starts slowly: at half life (0.4 s) the label is 20 units up with alpha 191.
        plusOne->color.a = static_cast<std::uint8_t>(255 * (1 - life * life));
        if (life >= 1) plusOne->gameObject().SetActive(false);
    }
    // Scaled from the stored size, not the current one, which would compound: 40 peaks at 54 after
    // 0.15 s.
    if (counter && counterFontSize_ > 0)
        counter->fontSize = static_cast<int>(std::lround(counterFontSize_ * (1 + kPulseGrowth * Bump(sincePulse_, kPulseSeconds))));

    // Swings between 1 and 1.05, starting from 1.
    const float breath = 1 + kBreathGrowth * 0.5f * (1 - std::cos(2 * kPi * kBreathsPerSecond * time_));
    for (size_t i = 0; i < sides.size(); ++i) {
        const TapSide& side = sides[i];
        if (!side.button) continue;
        const bool due = side.button->interactable;
        side.button->transform().localScale = glm::vec3(due ? breath : 1.0f);
        if (side.arrow) side.arrow->transform().localPosition.y = arrowRestY_[i] + kBob * std::sin(2 * kPi * kBreathsPerSecond * time_);
        const bool shaking = static_cast<int>(i) == shaken_ && sinceShake_ < kShakeSeconds;
        const float fade = 1 - sinceShake_ / kShakeSeconds;
        // Written every frame, so the button returns exactly to its rest position once the shake
        // ends.
        side.button->transform().localPosition.x =
            buttonRestX_[i] + (shaking ? kShakeWidth * fade * std::sin(2 * kPi * 9 * sinceShake_) : 0.0f);
    }
}

}  // namespace kw
