#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace kw {

// When a state may play: always, while a bool parameter has a value, or while a
// float parameter is above or below a threshold.
struct AnimatorCondition {
    enum class Kind { Always, BoolTrue, BoolFalse, FloatAbove, FloatBelow } kind = Kind::Always;
    std::string parameter;
    float threshold = 0;

    static AnimatorCondition IfTrue(std::string name) { return {Kind::BoolTrue, std::move(name)}; }
    static AnimatorCondition IfFalse(std::string name) { return {Kind::BoolFalse, std::move(name)}; }
    static AnimatorCondition Above(std::string name, float v) { return {Kind::FloatAbove, std::move(name), v}; }
    static AnimatorCondition Below(std::string name, float v) { return {Kind::FloatBelow, std::move(name), v}; }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    AnimatorCondition when;
};

// What an animator may play and the parameters it reads. Shared between the
// animators of one kind of character.
struct AnimatorController {
    std::vector<std::pair<std::string, bool>> bools;    // name, starting value
    std::vector<std::pair<std::string, float>> floats;  // name, starting value
    std::vector<AnimatorState> states;                  // the first whose condition holds plays
    AnimatorState defaultState;                         // when none holds
};

// Plays a character's animation from its parameters. Every frame, after the
// routines, the state is chosen (a change of state restarts the new state's
// clip from 0), clip time moves on by the frame's scaled time times `speed`,
// and each event passed calls GameObject::SendMessage(method) on this object.
// Setting or reading a parameter the controller does not declare does nothing.
class Animator : public Component {
public:
    float speed = 1;  // a negative speed holds the clip, as 0 does

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // The state playing (empty before the first frame) and its clip time.
    const std::string& currentStateName() const;
    float stateTime() const { return time_; }
    // The length of the playing state's clip (0 before the first frame or without a clip).
    float currentClipLength() const;
    // The pose of the current frame, for the renderer.
    const Pose& currentPose() const { return pose_; }

    // One frame of `deltaTime` scaled seconds; the animation system calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        bool isFloat;
        bool boolValue;
        float floatValue;
    };
    Parameter* Find(std::string_view name, bool isFloat);
    const Parameter* Find(std::string_view name, bool isFloat) const;
    bool Holds(const AnimatorCondition& condition) const;
    int ChooseState() const;  // an index into the states, or -1 for the default
    const AnimatorState* State(int index) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    int state_ = -2;  // none chosen yet
    float time_ = 0;
    Pose pose_;
    std::vector<const AnimationEvent*> fired_;
};

}  // namespace kw
