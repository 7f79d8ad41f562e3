#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/Collider.h"

namespace kw {

// A collider placed in the world for one fixed step. Round shapes (sphere,
// capsule) are a segment swept by a radius; a sphere's segment has no length.
struct WorldShape {
    Collider::Shape kind = Collider::Shape::Sphere;
    // Box: centre, unit axes (columns) and half extents along them.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.0f};
    // Sphere and capsule.
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0;
    // A sphere around the whole shape, for a cheap first rejection.
    glm::vec3 boundCenter{0.0f};
    float boundRadius = 0;

    bool round() const { return kind != Collider::Shape::Box; }
    void Translate(const glm::vec3& d);
};

WorldShape WorldShapeOf(const Collider& collider);

// A collider's world shape, worked out again only when its transform's world
// matrix or its own measures (centre, size, radius, height, axis) changed:
// most colliders of a gym never move, and the physics and the camera's rays
// ask for every one of them on every step.
class KeptWorldShape {
public:
    const WorldShape& Of(const Collider& collider);

private:
    std::uint64_t stamp_ = 0;  // the transform's world stamp it was made at; 0: never made
    glm::vec3 center_{0.0f};
    glm::vec4 measures_{0.0f};
    WorldShape shape_;
};

bool Overlaps(const WorldShape& s, const WorldShape& t);

// How far, and along which unit direction, a round shape must move to leave
// `other`; nothing when they do not overlap. With `horizontal` the way out is
// looked for across the floor plane only (walking bodies never climb).
struct Penetration {
    glm::vec3 normal;
    float depth;
};
std::optional<Penetration> Penetrate(const WorldShape& round, const WorldShape& other, bool horizontal);

// How far along the ray from `origin` in the unit `direction` it first meets
// the box, within `reach`; nothing when it misses. A ray starting inside meets
// it at 0.
std::optional<float> RayMeetsBox(const glm::vec3& origin, const glm::vec3& direction, float reach, const WorldShape& box);

}  // namespace kw
