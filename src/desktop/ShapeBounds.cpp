#include "desktop/ShapeBounds.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace kw {

namespace {

// The radius of a sphere around each unit mesh's origin that holds all of it.
float UnitRadius(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return 0.867f;
        case PrimitiveKind::Sphere:
        case PrimitiveKind::Bead: return 0.5f;
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Rod: return 1.119f;
        case PrimitiveKind::Capsule: return 1.0f;
        case PrimitiveKind::Plane: return 7.072f;
        case PrimitiveKind::Count: break;
    }
    return 0;
}

}  // namespace

float BoundingRadius(const MeshDraw& shape) {
    const float scale = std::max({glm::length(glm::vec3(shape.model[0])), glm::length(glm::vec3(shape.model[1])),
                                  glm::length(glm::vec3(shape.model[2]))});
    return UnitRadius(shape.kind) * scale;
}

// The planes are taken from the rows of the view-projection matrix.
bool SphereOutsideView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius) {
    const glm::mat4 t = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const glm::vec4 plane = t[3] + side * t[axis];
            const float n = glm::length(glm::vec3(plane));
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * n) return true;
        }
    return false;
}

}  // namespace kw
