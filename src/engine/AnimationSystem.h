#pragma once
#include <vector>

#include "engine/EngineSystem.h"

namespace kw {

class Animation;
class Animator;

// Advances every enabled animator and legacy animation once a frame, after the
// routines, by the frame's scaled time: at time scale 0 nothing moves and no
// event fires. Animators go in the order they were enabled.
class AnimationSystem : public EngineSystem {
public:
    void Animate(float dt) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);

private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    // Event handlers may enable and disable animators while the frame's are
    // advanced: the loop runs over a copy and skips those that left.
    std::vector<Animator*> advancing_;
};

}  // namespace kw
