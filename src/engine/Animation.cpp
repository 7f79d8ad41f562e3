/*
 * Plays a clip on a transform relative to a rest pose. Enabling the component registers it with
 * the AnimationSystem, whose frame call to Advance moves the time and has Apply write the sampled
 * offset and turn.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/AnimationSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

void Animation::Play() {
    if (!clip) return;
    // The rest is captured only once; taking it again in mid-swing would make the offsets pile up.
    if (!restKnown_) {
        restKnown_ = true;
        restPosition_ = transform().localPosition;
        restRotation_ = transform().localRotation;
    }
    playing_ = true;
}

bool Animation::Play(std::string_view name) {
    if (!clip || clip->name != name) return false;
    Play();
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time = 0;
}

void Animation::Advance(float deltaTime) {
    if (!playing_ || !clip) return;
    const float len = clip->length;
    time += deltaTime * speed;
    if (clip->loop && len > 0) {
        time = std::fmod(time, len);
        // fmod keeps the sign, so with length 2 a time of -0.5 becomes 1.5.
        if (time < 0) time += len;
        Apply();
        return;
    }
    if (speed >= 0 && time >= len) {
        time = len;
        // Apply comes before Stop, which rewinds the time and would lose the end pose.
        Apply();
        Stop();
    } else if (speed < 0 && time <= 0) {
        time = 0;
        Apply();
        Stop();
    } else {
        Apply();
    }
}

void Animation::Apply() {
    if (clip->transforms.empty()) return;
    const AnimationClip::TransformKey key = clip->SampleTransform(time);
    transform().localPosition = restPosition_ + key.offset;
    transform().localRotation = restRotation_ * key.rotation;
}

void Animation::OnEnable() {
    engine().system<AnimationSystem>().Add(*this);
    if (playAutomatically) Play();
}

void Animation::OnDisable() { engine().system<AnimationSystem>().Remove(*this); }

}  // namespace kw
