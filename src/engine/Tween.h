#pragma once
#include <functional>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Lifetime.h"

namespace kw {

class Engine;
class GameObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine };

// The eased fraction for a linear fraction t in 0..1 (0 gives 0, 1 gives 1).
float Eased(Ease ease, float t);

// Moves values over scaled game time (a time scale of 0 holds them), then calls
// back once. A tween ends when its time has run, measured from the frame it was
// started in, as a routine's wait is; one whose object is destroyed ends silently.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}

    // Drives `set` from `from` to `to` over `seconds`, on behalf of `owner`.
    void Add(GameObject& owner, float from, float to, float seconds, Ease ease, std::function<void(float)> set,
             std::function<void()> onComplete);
    size_t running() const { return tweens_.size(); }

    void AfterRoutines(float dt) override;

private:
    struct Running {
        Ref<GameObject> owner;
        float from, to;
        double start, seconds;
        Ease ease;
        std::function<void(float)> set;
        std::function<void()> onComplete;
    };
    Engine& engine_;
    std::vector<Running> tweens_;
};

// The game's way in to tweening.
struct Tween {
    // Moves the transform's local x from where it is now to `to`.
    static void MoveLocalX(Transform& transform, float to, float seconds, Ease ease = Ease::Linear,
                           std::function<void()> onComplete = {});
    // Any float through a setter, on behalf of `owner` (whose destruction ends it).
    static void Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                      std::function<void(float)> set, std::function<void()> onComplete = {});
};

}  // namespace kw
