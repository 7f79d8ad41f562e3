/*
 * Chooses a state from parameter values, plays that state's clip and sends its events to the game
 * object. The controller is shared and read-only, so each animator keeps its own parameter values,
 * state, time and pose. Advance runs in a fixed order: choose the state, move the time, sample the
 * pose, then send the events. Parameter changes therefore take effect at the next Advance.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/AnimationSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

namespace {
// Gives currentStateName something lasting to return by reference when there is no state.
const std::string kNoState;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    // ChooseState never returns -2, so the next Advance always sees a change and starts from time
    // 0.
    state_ = -2;
    time_ = 0;
    pose_ = Pose();
    if (!controller_) return;
    for (const auto& [name, value] : controller_->bools) parameters_.push_back({name, false, value, 0});
    for (const auto& [name, value] : controller_->floats) parameters_.push_back({name, true, false, value});
}

// Both name and type must match, so a bool and a float may share a name without being confused.
Animator::Parameter* Animator::Find(std::string_view name, bool isFloat) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const Parameter& p) { return p.isFloat == isFloat && p.name == name; });
    return it == parameters_.end() ? nullptr : &*it;
}

const Animator::Parameter* Animator::Find(std::string_view name, bool isFloat) const {
    return const_cast<Animator*>(this)->Find(name, isFloat);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, false)) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, false);
    return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, true)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, true);
    return p ? p->floatValue : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name, false) || Find(name, true); }

// Undeclared parameters read as false or 0, so BoolFalse holds for a missing name, and so does
// FloatBelow with a threshold of 1. The float comparisons are strict: a value equal to the
// threshold satisfies neither.
bool Animator::Holds(const AnimatorCondition& c) const {
    using Kind = AnimatorCondition::Kind;
    switch (c.kind) {
        case Kind::Always: return true;
        case Kind::BoolTrue: return GetBool(c.parameter);
        case Kind::BoolFalse: return !GetBool(c.parameter);
        case Kind::FloatAbove: return GetFloat(c.parameter) > c.threshold;
        case Kind::FloatBelow: return GetFloat(c.parameter) < c.threshold;
    }
    return false;
}

int Animator::ChooseState() const {
    const auto& states = controller_->states;
    // The order of the states is their priority: if the conditions of states 0 and 2 both hold, 0
    // plays.
    for (size_t i = 0; i < states.size(); ++i)
        if (Holds(states[i].when)) return static_cast<int>(i);
    return -1;
}

// Maps -1 to the default state and anything lower, such as the initial -2, to null.
const AnimatorState* Animator::State(int index) const {
    if (!controller_ || index < -1) return nullptr;
    return index == -1 ? &controller_->defaultState : &controller_->states[static_cast<size_t>(index)];
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* s = State(state_);
    return s ? s->name : kNoState;
}

float Animator::currentClipLength() const {
    const AnimatorState* s = State(state_);
    return s && s->clip ? s->clip->length : 0.0f;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    const int chosen = ChooseState();
    // A state chosen again keeps its time, so a clip is not restarted every frame.
    if (chosen != state_) {
        state_ = chosen;
        time_ = 0;
    }
    // Held here so that a handler replacing the controller cannot free the events.
    const std::shared_ptr<const AnimationClip> clip = State(state_)->clip;
    if (!clip) {
        pose_ = Pose();
        return;
    }
    // The clip only appends, so events left from the last frame would be sent again without this.
    fired_.clear();
    clip->Advance(time_, deltaTime * std::max(speed, 0.0f), fired_);
    // Sampled before the events go out, so handlers already see this frame's pose.
    pose_ = clip->SamplePose(time_);
    // A handler may switch this animator off; the events after that are not due.
    for (const AnimationEvent* e : fired_) {
        if (!isActiveAndEnabled()) break;
        gameObject().SendMessage(e->method);
    }
}

void Animator::OnEnable() { engine().system<AnimationSystem>().Add(*this); }
void Animator::OnDisable() { engine().system<AnimationSystem>().Remove(*this); }

}  // namespace kw
