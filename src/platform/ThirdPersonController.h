#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace kw {

class Joystick;
class Transform;

// The player's movement input: the on-screen joystick's axes (the keyboard's
// when there is no joystick), behind the movement gate. While `moveCheck` is
// false the input reads 0 whatever the joystick says, and the player stands.
class ThirdPersonInput : public Component {
public:
    bool moveCheck = true;
    Joystick* joystick = nullptr;

    glm::vec2 movement() const;  // x: horizontal, y: vertical (forward), each -1..1
    float horizontal() const { return movement().x; }
    float vertical() const { return movement().y; }
};

// Walks its object from the ThirdPersonInput beside it, relative to the camera:
// vertical input goes where the camera looks (across the floor), horizontal to
// the camera's right. On every fixed step it asks the Rigidbody beside it for
// the step's displacement (nothing moves while the body is kinematic), turns the
// object toward the way it walks, and sets the Animator's float "InputVertical"
// to the strength of the input (0 at rest, 1 at full tilt).
class ThirdPersonController : public Component {
public:
    float walkSpeed = 3.0f;    // metres per second at full tilt
    float turnSpeed = 720.0f;  // degrees per second
    Transform* cameraTransform = nullptr;  // null: the main camera's, or the world axes

    void FixedUpdate() override;

private:
    glm::vec3 WalkDirection(glm::vec2 input) const;
    void TurnToward(const glm::vec3& direction, float dt);
};

}  // namespace kw
