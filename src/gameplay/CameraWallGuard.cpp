#include "gameplay/CameraWallGuard.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Transform.h"

namespace kw {

void CameraWallGuard::LateUpdate() {
    if (!target) return;
    const glm::vec3 followed = target->position();
    glm::vec3 place = transform().position();
    const glm::vec3 offset = place - followed;
    const float length = glm::length(offset);
    if (length > 1e-4f) {
        const glm::vec3 way = offset / length;
        if (auto hit = engine().system<Physics>().Raycast(followed, way, length + margin))
            place = followed + way * std::max(*hit - margin, 0.0f);
    }
    const glm::vec3 inset(margin);
    place = glm::clamp(place, roomMin + inset, roomMax - inset);
    if (place == transform().position()) return;
    transform().setPosition(place);
    transform().LookAt(followed, {0, 1, 0});
}

}  // namespace kw
