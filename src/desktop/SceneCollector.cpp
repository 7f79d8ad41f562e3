#include "desktop/SceneCollector.h"

#include "desktop/HumanoidParts.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"

namespace kw {
namespace {

// Round shapes smaller than this across are drawn coarse: a few pixels wide,
// they need no more triangles.
constexpr float kSmallAcross = 0.35f;

PrimitiveKind KindOf(MeshShape shape, const glm::mat4& model) {
    const float across = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    const bool small = across < kSmallAcross && (shape != MeshShape::Sphere || glm::length(glm::vec3(model[1])) < kSmallAcross);
    switch (shape) {
        case MeshShape::Box: return PrimitiveKind::Box;
        case MeshShape::Sphere: return small ? PrimitiveKind::Bead : PrimitiveKind::Sphere;
        case MeshShape::Cylinder: return small ? PrimitiveKind::Rod : PrimitiveKind::Cylinder;
        case MeshShape::Capsule: return PrimitiveKind::Capsule;
        case MeshShape::Plane: return PrimitiveKind::Plane;
        case MeshShape::Disc: return PrimitiveKind::Disc;
    }
    return PrimitiveKind::Box;
}

constexpr float kShadowRadius = 0.42f;  // metres, for an average build
// A shape's shadow reaches past its footprint's edge (a unit mesh's half width
// of 0.5) and fades out there.
constexpr float kFootprintReach = 0.5f * 1.6f;

// The soft patch on the floor below a shape, shaped like its footprint.
BlobShadow FootprintShadow(const glm::mat4& model) {
    auto flat = [](glm::vec4 axis) { return glm::vec3(axis.x, 0, axis.z) * kFootprintReach; };
    return {glm::vec3(model[3].x, 0, model[3].z), flat(model[0]), flat(model[2])};
}

}  // namespace

void CollectScene(Engine& engine, const Camera& camera, glm::ivec2 size, MeshFrame& out) {
    out.shapes.clear();
    out.shadows.clear();
    out.view = camera.viewMatrix();
    out.projection = camera.projectionMatrix(static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
    out.viewportHeight = std::max(size.y, 1);
    engine.ForEachLiveComponent([&](Component& c) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(&c)) {
            glm::vec4 color = mesh->color;
            if (!mesh->translucent) color.a = 1.0f;
            const glm::mat4 model = mesh->transform().localToWorld();
            out.shapes.push_back(
                {KindOf(mesh->shape, model), model, color, mesh->translucent, mesh->glows, mesh->isStatic && !mesh->translucent});
            if (mesh->castsShadow) out.shadows.push_back(FootprintShadow(model));
        } else if (auto* character = dynamic_cast<Humanoid*>(&c)) {
            const Transform& t = character->transform();
            AppendHumanoid(t.localToWorld(), character->pose(), character->look, out.shapes);
            const float radius = kShadowRadius * character->look.build * character->look.height * t.lossyScale().x;
            out.shadows.push_back({t.position(), {radius, 0, 0}, {0, 0, radius}});
        }
    });
}

}  // namespace kw
