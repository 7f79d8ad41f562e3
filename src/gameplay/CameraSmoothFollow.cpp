/*
 * Places the camera behind its target each frame from an eased heading and height. The easing
 * keeps no state of its own: it starts from what the transform holds, so anything that moves or
 * turns the camera between frames feeds the next step.
 */
#include "gameplay/CameraSmoothFollow.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace kw {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float LerpAngle(float a, float b, float t) {
    // From 350 to 10, fmod gives -340, then 20, so the result heads for 370: it may leave 0..360.
    float turn = std::fmod(b - a, 360.0f);
    if (turn < 0) turn += 360.0f;
    if (turn > 180.0f) turn -= 360.0f;
    return a + turn * std::clamp(t, 0.0f, 1.0f);
}

void CameraSmoothFollow::LateUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime;
    const glm::vec3 followed = target->position();

    const float wantedAngle = target->eulerAngles().y;
    const float wantedHeight = followed.y + height;
    const bool holdHeading = keepHeading && headingTaken_;
    const float angle = holdHeading ? transform().eulerAngles().y
                        : keepHeading ? wantedAngle
                                      : LerpAngle(transform().eulerAngles().y, wantedAngle, rotationDamping * dt);
    // Set even with `keepHeading` off, so switching that on later holds the current heading.
    headingTaken_ = true;
    const float currentHeight = Lerp(transform().position().y, wantedHeight, heightDamping * dt);

    const float a = glm::radians(angle);
    glm::vec3 position = followed - distance * glm::vec3(std::sin(a), 0, std::cos(a));
    position.y = currentHeight;
    transform().setPosition(position);
    transform().LookAt(followed, {0, 1, 0});
}

}  // namespace kw
