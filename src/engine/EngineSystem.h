#pragma once

namespace kw {

class Scene;

// A part of the runtime that runs at fixed points of every frame (physics,
// animation, user-interface input, tweens), as Engine.h orders them. Installed
// by the engine at start; systems run in the order they were installed.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input is read, before the fixed steps: pointer routing.
    virtual void BeginFrame() {}
    // On each fixed step, after every FixedUpdate: movement and trigger contacts.
    virtual void FixedStep(float /*dt*/) {}
    // After Update and the routines: tweens.
    virtual void AfterRoutines(float /*dt*/) {}
    // After the tweens: animators and their events.
    virtual void Animate(float /*dt*/) {}
    // After LateUpdate, before the frame is drawn: what the frame changed is settled.
    virtual void BeforeDraw() {}
    // Before a scene's objects go.
    virtual void SceneUnloading(Scene&) {}
};

}  // namespace kw
