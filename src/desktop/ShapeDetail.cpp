#include "desktop/ShapeDetail.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kw {

namespace {

PrimitiveKind CoarseOf(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Sphere: return PrimitiveKind::Bead;
        case PrimitiveKind::Cylinder: return PrimitiveKind::Rod;
        case PrimitiveKind::Capsule: return PrimitiveKind::Peg;
        default: return kind;
    }
}

}  // namespace

PrimitiveKind DetailFor(const MeshDraw& shape, const glm::mat4& view, const glm::mat4& projection, int viewportHeight) {
    const PrimitiveKind coarse = CoarseOf(shape.kind);
    if (coarse == shape.kind) return shape.kind;
    // How wide its round outline is: across the axis of a cylinder or capsule, the widest way for a sphere.
    float across = std::max(glm::length(glm::vec3(shape.model[0])), glm::length(glm::vec3(shape.model[2])));
    if (shape.kind == PrimitiveKind::Sphere) across = std::max(across, glm::length(glm::vec3(shape.model[1])));
    const float depth = (view * shape.model[3]).z - across;  // in front is +z; its nearest side, about
    if (depth <= 0) return shape.kind;
    const float pixels = across / depth * projection[1][1] * 0.5f * static_cast<float>(viewportHeight);
    if (pixels < kCoarseBelowPixels) return coarse;
    return shape.kind == PrimitiveKind::Sphere && pixels < 2 * kCoarseBelowPixels ? PrimitiveKind::Ball : shape.kind;
}

}  // namespace kw
