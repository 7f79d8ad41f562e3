/*
 * Takes world points through a view matrix and a left-handed perspective projection to viewport
 * fractions, and from there to pixels. The picture's size sets both the aspect ratio and the pixel
 * scale, so the two stay in step when it changes.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

// Both sides must be positive for targetSize to count; otherwise the screen's size is used whole.
glm::ivec2 Camera::pixelSize() const {
    return targetSize.x > 0 && targetSize.y > 0 ? targetSize : engine().screenSize();
}

float Camera::aspect() const {
    const glm::ivec2 size = pixelSize();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The pose takes camera space to world space, so its inverse goes the other way.
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(viewMatrix() * glm::vec4(world, 1.0f));
    const glm::vec4 clip = projectionMatrix() * glm::vec4(view, 1.0f);
    // A point in the camera's own plane has no projection; keep it finite.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // Moves -1..1 to 0..1, so 0.5 becomes 0.75. z is the view depth, not the clip depth. Behind
    // the camera w is negative, which mirrors x and y, so check z before using them.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec2 size = pixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Camera* Camera::main(Engine& engine) {
    Camera* found = nullptr;
    engine.ForEachLiveComponent([&](Component& c) {
        // The walk goes on after a match but ignores the rest, so the first one in the engine's
        // order wins.
        if (found) return;
        auto* camera = dynamic_cast<Camera*>(&c);
        if (camera && (camera->isMain || camera->gameObject().tag() == "MainCamera")) found = camera;
    });
    return found;
}

}  // namespace kw
