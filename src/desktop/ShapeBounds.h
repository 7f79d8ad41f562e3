#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "desktop/MeshDraw.h"

namespace kw {

// The corner of each unit mesh's box in its own space (the box is centred on its origin).
glm::vec3 UnitHalfExtent(PrimitiveKind kind);
// The radius of a sphere around a shape's origin that holds all of it.
float BoundingRadius(const MeshDraw& shape);

// Whether a sphere lies wholly outside one of the six planes of the view.
bool SphereOutsideView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius);

}  // namespace kw
