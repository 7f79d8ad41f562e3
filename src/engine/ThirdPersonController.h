#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/Component.h"

namespace kw {

class Joystick;
class Transform;

// The player's movement input: the on-screen joystick's axes (the keyboard's
// when there is no joystick), behind the movement gate. While `moveCheck` is
// false the input reads 0 whatever the joystick says, and the player stands.
// Besides the player's own input, a guide (a walk the game leads) may ask for a
// way across the floor; the player's input always wins over it.
class ThirdPersonInput : public Component {
public:
    bool moveCheck = true;
    Joystick* joystick = nullptr;

    glm::vec2 movement() const;  // x: horizontal, y: vertical (forward), each -1..1
    float horizontal() const { return movement().x; }
    float vertical() const { return movement().y; }
    // The input comes from the keys or the pad rather than a finger on the
    // joystick: it turns the player and walks it ahead, instead of walking it
    // relative to the camera.
    bool turnsAndWalks() const;

    // The guide's way for the coming steps (a direction across the floor), or none.
    void Guide(const glm::vec3& way) { guide_ = way; }
    void StopGuiding() { guide_.reset(); }
    // The guide's way, while the gate is open; none otherwise.
    std::optional<glm::vec3> guide() const { return moveCheck ? guide_ : std::nullopt; }

private:
    std::optional<glm::vec3> guide_;
};

// Walks its object from the ThirdPersonInput beside it. A finger on the
// joystick walks it relative to the camera: vertical input goes where the camera
// looked when the finger came down (across the floor), horizontal to that
// view's right, and the object turns toward the way it walks. (The view is held
// for the whole drag: a follow camera swinging round behind the object would
// otherwise turn "down" round with it, and the object would spin on the spot.) The keys and the pad steer as in a game:
// horizontal input turns the object at `steerRate`, vertical walks it straight
// ahead (back, slower, for negative input). Without input, the guide's way is
// walked at full speed. On every fixed step it asks the Rigidbody beside it for
// the step's displacement (nothing moves while the body is kinematic) and sets
// the Animator's float "InputVertical" to the strength of the input (0 at rest,
// 1 at full tilt).
class ThirdPersonController : public Component {
public:
    float walkSpeed = 3.0f;    // metres per second at full tilt
    float turnSpeed = 720.0f;  // degrees per second, turning toward the way walked
    float steerRate = 150.0f;  // degrees per second, a key or the stick held full left or right
    float backShare = 0.5f;    // of the walking speed, backing away
    Transform* cameraTransform = nullptr;  // null: the main camera's, or the world axes

    void FixedUpdate() override;
    // The joystick axes that walk the object along `way` (across the floor),
    // as a finger on the joystick would: relative to the camera (as held for a drag).
    glm::vec2 AxesAlong(const glm::vec3& way) const;

private:
    glm::vec3 CameraForward() const;
    glm::vec3 ViewForward() const { return dragView_ ? *dragView_ : CameraForward(); }
    glm::vec3 WalkDirection(glm::vec2 input) const;
    void TurnToward(const glm::vec3& direction, float dt);
    void Walk(const glm::vec3& displacement);

    std::optional<glm::vec3> dragView_;  // the camera's way across the floor as the drag began
};

}  // namespace kw
