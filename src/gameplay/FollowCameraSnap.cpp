/*
 * Computes the camera's place from the target's yaw and the follow camera's distance and height,
 * trying again each frame until both exist.
 */
#include "gameplay/FollowCameraSnap.h"

#include <cmath>
#include <glm/glm.hpp>

#include "gameplay/CameraSmoothFollow.h"
#include "engine/Transform.h"

namespace kw {

void FollowCameraSnap::LateUpdate() {
    if (!follow || !follow->target) return;
    const glm::vec3 followed = follow->target->position();
    const float a = glm::radians(follow->target->eulerAngles().y);
    // At yaw 90 the camera stands back along x only.
    glm::vec3 place = followed - follow->distance * glm::vec3(std::sin(a), 0, std::cos(a));
    place.y = followed.y + follow->height;
    transform().setPosition(place);
    transform().LookAt(followed, {0, 1, 0});
    setEnabled(false);
}

}  // namespace kw
