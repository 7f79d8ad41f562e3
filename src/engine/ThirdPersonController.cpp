/*
 * Turns movement input into a walk and a heading on each fixed step. FixedUpdate picks one of
 * three ways: the guide's direction when the axes are zero, steering by turning for keys and pad,
 * or walking relative to the camera for a finger on the joystick. Position goes through the
 * Rigidbody as a requested move, while the heading is set straight on the transform.
 */
#include "engine/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"

namespace kw {

namespace {

// A direction across the floor, or nothing when `v` points straight up or down.
bool Flatten(glm::vec3 v, glm::vec3& out) {
    // `out` is written only on success, so a caller's default survives a failure.
    v.y = 0;
    const float len = glm::length(v);
    if (len < 1e-4f) return false;
    out = v / len;
    return true;
}

}  // namespace

glm::vec2 ThirdPersonInput::movement() const {
    if (!moveCheck) return glm::vec2(0.0f);
    const glm::vec2 axes = joystick ? joystick->axes() : engine().input().axes();
    return glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

bool ThirdPersonInput::turnsAndWalks() const { return !joystick || !joystick->touched(); }

void ThirdPersonController::FixedUpdate() {
    const auto* input = gameObject().GetComponent<ThirdPersonInput>();
    const glm::vec2 axes = input ? input->movement() : glm::vec2(0.0f);
    const std::optional<glm::vec3> guide = input && axes == glm::vec2(0.0f) ? input->guide() : std::nullopt;
    // The view is taken on the first step of a touch and kept until the touch ends, when the next
    // drag may take a new one.
    if (!input || input->turnsAndWalks()) dragView_.reset();
    else if (!dragView_) dragView_ = CameraForward();
    const float strength = guide ? 1.0f : std::min(glm::length(axes), 1.0f);
    // Set before the early return below, so that the animator also hears of a strength of 0.
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetFloat("InputVertical", strength);

    auto* body = gameObject().GetComponent<Rigidbody>();
    if (!body || body->isKinematic || strength <= 0) return;
    const float dt = engine().time().fixedDeltaTime;
    if (guide) {
        Walk(*guide * (walkSpeed * dt));
        TurnToward(*guide, dt);
    } else if (input->turnsAndWalks()) {
        // At the default rate and a step of 0.02 s, full input turns 3 degrees.
        const float heading = transform().eulerAngles().y + axes.x * steerRate * dt;
        transform().setEulerAngles({0, heading, 0});
        const float speed = axes.y < 0 ? walkSpeed * backShare : walkSpeed;
        Walk(transform().forward() * (axes.y * speed * dt));
    } else {
        const glm::vec3 direction = WalkDirection(axes);
        Walk(direction * (walkSpeed * strength * dt));
        TurnToward(direction, dt);
    }
}

void ThirdPersonController::Walk(const glm::vec3& displacement) {
    glm::vec3 across = displacement;
    across.y = 0;
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->RequestMove(across);
}

glm::vec3 ThirdPersonController::CameraForward() const {
    const Transform* view = cameraTransform;
    if (!view)
        if (Camera* camera = Camera::main(engine())) view = &camera->transform();
    glm::vec3 forward(0, 0, 1);
    // When the view is vertical, the camera's up vector points to the top of the screen and serves
    // as forward; failing that, world z stays.
    if (view && !Flatten(view->forward(), forward)) Flatten(view->up(), forward);  // looking straight down
    return forward;
}

glm::vec3 ThirdPersonController::WalkDirection(glm::vec2 input) const {
    const glm::vec3 forward = ViewForward();
    const glm::vec3 right(forward.z, 0, -forward.x);
    // Needs a nonzero input, which FixedUpdate ensures by returning at zero strength. The length
    // is dropped here and comes back as `strength`.
    return glm::normalize(right * input.x + forward * input.y);
}

// The reverse of WalkDirection: projecting the way onto the view's right and forward gives axes of
// unit length, or zero for a vertical way.
glm::vec2 ThirdPersonController::AxesAlong(const glm::vec3& way) const {
    glm::vec3 flat;
    if (!Flatten(way, flat)) return glm::vec2(0.0f);
    const glm::vec3 forward = ViewForward();
    const glm::vec3 right(forward.z, 0, -forward.x);
    return {glm::dot(flat, right), glm::dot(flat, forward)};
}

void ThirdPersonController::TurnToward(const glm::vec3& direction, float dt) {
    const float heading = transform().eulerAngles().y;
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    // From heading 350 to 10: 10 - 350 + 540 is 200, less 180 gives +20 rather than -340. At 720
    // degrees a second and 0.02 s steps, that takes two steps of at most 14.4.
    float delta = std::fmod(wanted - heading + 540.0f, 360.0f) - 180.0f;  // the shorter way, -180..180
    const float reach = turnSpeed * dt;
    delta = std::clamp(delta, -reach, reach);
    transform().setEulerAngles({0, heading + delta, 0});
}

}  // namespace kw
