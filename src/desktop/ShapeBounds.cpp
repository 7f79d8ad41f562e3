#include "desktop/ShapeBounds.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace kw {

glm::vec3 UnitHalfExtent(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Rod:
        case PrimitiveKind::Capsule:
        case PrimitiveKind::Peg: return {0.5f, 1.0f, 0.5f};
        case PrimitiveKind::Plane: return {5.0f, 0.0f, 5.0f};
        case PrimitiveKind::Disc: return {0.5f, 0.0f, 0.5f};
        default: return glm::vec3(0.5f);
    }
}

// The half diagonal of the shape's box: a plane, flat, is as wide as its square.
float BoundingRadius(const MeshDraw& shape) {
    const glm::vec3 half = UnitHalfExtent(shape.kind);
    return glm::length(glm::vec3(glm::length(glm::vec3(shape.model[0])) * half.x,
                                 glm::length(glm::vec3(shape.model[1])) * half.y,
                                 glm::length(glm::vec3(shape.model[2])) * half.z));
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
