/*
 * Casts a ray from the target out to the camera, pulls the camera in front of what it hits, then
 * clamps it to the room. It reads the place already in the transform, so it must run after
 * whatever sets that.
 */
#include "gameplay/CameraWallGuard.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace kw {

void CameraWallGuard::LateUpdate() {
    if (!target) return;
    const glm::vec3 followed = target->position();
    glm::vec3 place = transform().position();
    glm::vec3 look = followed;
    const glm::vec3 offset = place - followed;
    const float length = glm::length(offset);
    if (length > 1e-4f) {
        const glm::vec3 way = offset / length;
        if (auto hit = engine().system<Physics>().Raycast(followed, way, length + margin)) {
            // With the defaults, a hit at 1.8 m gives a reach of 1.5, 1 m too close: the camera
            // rises 0.5 m and looks 1.5 m ahead.
            const float reach = std::max(*hit - margin, 0.0f);
            place = followed + way * reach;
            const float closer = std::max(closest - reach, 0.0f);
            place.y += closer * rise;
            glm::vec3 heading = target->forward();
            heading.y = 0;
            if (glm::length(heading) > 1e-4f) look += glm::normalize(heading) * (closer * ahead);
        }
    }
    const glm::vec3 inset(margin);
    place = glm::clamp(place, roomMin + inset, roomMax - inset);
    // An unmoved camera keeps the rotation it came with.
    if (place == transform().position()) return;
    transform().setPosition(place);
    transform().LookAt(look, {0, 1, 0});
}

}  // namespace kw
