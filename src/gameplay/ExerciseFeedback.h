#pragma once
#include <array>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace kw {

class AudioSource;
class Button;
class GameObject;
class GamePlayScript;
class Text;

// What the exercise panel says back to the player. Every counted repetition
// plays its own short sound, sends a "+1" rising and fading over the counter
// and makes the counter pulse. Of the two tap buttons, the one to press next
// is outlined, pulses gently and has an arrow bobbing over it; the other is
// shaded as waiting, and a tap on it gives a soft "not this one" cue: a low
// sound and a shake, with no count and no change of pace.
//
// It only watches: the counter and the buttons' turns stay with the scene
// controller, which it reads every frame. It animates in scaled time, so a
// paused game holds it.
class ExerciseFeedback : public Component {
public:
    struct TapSide {
        Button* button = nullptr;
        GameObject* outline = nullptr;  // shown while this is the button to press
        GameObject* arrow = nullptr;    // bobs over it meanwhile
        GameObject* waiting = nullptr;  // the shade over it while the other is due; takes the wrong taps
        GameObject* label = nullptr;    // the button's own label, which the shade's WAIT stands in for
    };

    GamePlayScript* gamePlay = nullptr;
    std::array<TapSide, 2> sides;  // left, right
    Text* counter = nullptr;        // the repetition count's label
    Text* plusOne = nullptr;        // the rising "+1"
    AudioSource* voice = nullptr;   // the sound manager's effects source (muted with the sound setting)
    AudioClipPtr repetitionClip;
    AudioClipPtr notThisOneClip;

    static constexpr float kPlusOneSeconds = 0.8f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kShakeSeconds = 0.35f;

    void Start() override;
    void Update() override;

    // A tap on the waiting button of `side` (0 left, 1 right).
    void NotThisOne(int side);

private:
    void Counted();
    void ShowTurns();
    void Animate(float dt);

    int seen_ = 0;
    float time_ = 0;
    float sincePlusOne_ = kPlusOneSeconds;
    float sincePulse_ = kPulseSeconds;
    float sinceShake_ = kShakeSeconds;
    int shaken_ = 0;
    int counterFontSize_ = 0;
    float plusOneRestY_ = 0;
    std::array<float, 2> arrowRestY_{};
    std::array<float, 2> buttonRestX_{};
};

}  // namespace kw
