/*
 * Drives float values along easing curves on the engine's game clock. MoveLocalX feeds Value,
 * which hands the tween to the TweenSystem's Add, and each AfterRoutines call computes progress
 * from the stored start time, so no per-frame error builds up in a tween. Setters run inside that
 * pass; completion callbacks wait until the list of running tweens is whole again.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

namespace {
// Frame times add up in floating point: a 0.5 s tween must not miss by a frame.
constexpr double kTimeSlack = 1e-6;
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

// Input outside 0..1 is clamped first. InOutQuad joins two parabolas at the middle: t = 0.25 gives
// 0.125, t = 0.75 gives 0.875, and both halves meet at 0.5.
float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
    }
    return t;
}

void TweenSystem::Add(GameObject& owner, float from, float to, float seconds, Ease ease,
                      std::function<void(float)> set, std::function<void()> onComplete) {
    // A negative duration becomes 0, which finishes at the next AfterRoutines.
    tweens_.push_back({Ref<GameObject>(&owner), from, to, engine_.time().time, std::max(0.0f, seconds), ease,
                       std::move(set), std::move(onComplete)});
}

void TweenSystem::AfterRoutines(float) {
    const double now = engine_.time().time;
    // Setters and callbacks may start tweens or destroy objects: work on this
    // frame's list and take in what was added meanwhile at the end.
    std::vector<Running> current;
    current.swap(tweens_);
    std::vector<Running> kept;
    std::vector<std::function<void()>> finished;
    for (Running& tween : current) {
        if (!tween.owner) continue;
        const double elapsed = now - tween.start;
        // With zero seconds this is already true, so the division below is skipped.
        const bool done = elapsed + kTimeSlack >= tween.seconds;
        const float t = done ? 1.0f : static_cast<float>(elapsed / tween.seconds);
        tween.set(tween.from + (tween.to - tween.from) * Eased(tween.ease, t));
        if (!done) kept.push_back(std::move(tween));
        else if (tween.onComplete) finished.push_back(std::move(tween.onComplete));
    }
    kept.insert(kept.end(), std::make_move_iterator(tweens_.begin()), std::make_move_iterator(tweens_.end()));
    tweens_ = std::move(kept);
    // tweens_ is complete by now, so a tween started by a callback is appended to it and first
    // advances in the next call.
    for (auto& callback : finished) callback();
}

void Tween::MoveLocalX(Transform& transform, float to, float seconds, Ease ease, std::function<void()> onComplete) {
    Transform* target = &transform;
    // The start value is read here, once. The owner is the transform's own object, so the captured
    // pointer goes unused after that object is gone.
    Value(transform.gameObject(), transform.localPosition.x, to, seconds, ease,
          [target](float x) { target->localPosition.x = x; }, std::move(onComplete));
}

void Tween::Value(GameObject& owner, float from, float to, float seconds, Ease ease, std::function<void(float)> set,
                  std::function<void()> onComplete) {
    owner.engine().system<TweenSystem>().Add(owner, from, to, seconds, ease, std::move(set), std::move(onComplete));
}

}  // namespace kw
