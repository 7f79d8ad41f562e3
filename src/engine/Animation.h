#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace kw {

// A legacy animation: one named clip played on this object's transform, as an
// offset from where the object stood when it first played and a turn after its
// rotation then. `time` and `speed` may be set at any moment; a negative speed
// plays backwards. A clip that does not loop stops at its end (time back to 0,
// the end pose kept) or, played backwards, at 0. While the component is
// disabled nothing advances.
class Animation : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;
    float time = 0;
    float speed = 1;
    bool playAutomatically = false;  // play whenever the component is enabled

    float length() const { return clip ? clip->length : 0.0f; }

    // Plays from the current `time`.
    void Play();
    // Plays if `name` is the clip's; false otherwise.
    bool Play(std::string_view name);
    // Stops and rewinds to 0.
    void Stop();
    bool isPlaying() const { return playing_; }

    // One frame of `deltaTime` scaled seconds; the animation system calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    bool playing_ = false;
    bool restKnown_ = false;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kw
