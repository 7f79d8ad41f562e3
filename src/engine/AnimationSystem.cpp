/*
 * Holds plain pointers to the enabled animators and legacy animations and advances them once per
 * Animate call, animators first. Components add themselves in OnEnable and must remove themselves
 * in OnDisable, since the lists own nothing.
 */
#include "engine/AnimationSystem.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Animator.h"

namespace kw {

namespace {
// Adding an item twice has no effect, so it cannot advance twice in one frame.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void AnimationSystem::Add(Animator& animator) { AddOnce(animators_, &animator); }
void AnimationSystem::Remove(Animator& animator) { Erase(animators_, &animator); }
void AnimationSystem::Add(Animation& animation) { AddOnce(animations_, &animation); }
void AnimationSystem::Remove(Animation& animation) { Erase(animations_, &animation); }

void AnimationSystem::Animate(float dt) {
    // An animator enabled by a handler during this loop is missing from the copy and first
    // advances next frame.
    advancing_ = animators_;
    for (Animator* a : advancing_)
        if (std::find(animators_.begin(), animators_.end(), a) != animators_.end()) a->Advance(dt);
    // Legacy animations call nothing back, so the list cannot change under the loop.
    for (Animation* a : animations_) a->Advance(dt);
}

}  // namespace kw
