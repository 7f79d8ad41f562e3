#include "desktop/SceneCollector.h"

#include "desktop/HumanoidParts.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace kw {
namespace {

PrimitiveKind KindOf(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return PrimitiveKind::Box;
        case MeshShape::Sphere: return PrimitiveKind::Sphere;
        case MeshShape::Cylinder: return PrimitiveKind::Cylinder;
        case MeshShape::Capsule: return PrimitiveKind::Capsule;
        case MeshShape::Plane: return PrimitiveKind::Plane;
    }
    return PrimitiveKind::Box;
}

constexpr float kShadowRadius = 0.42f;  // metres, for an average build

}  // namespace

void CollectScene(Engine& engine, const Camera& camera, glm::ivec2 size, MeshFrame& out) {
    out.shapes.clear();
    out.shadows.clear();
    out.view = camera.viewMatrix();
    out.projection = camera.projectionMatrix(static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
    engine.ForEachLiveComponent([&](Component& c) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(&c)) {
            glm::vec4 color = mesh->color;
            if (!mesh->translucent) color.a = 1.0f;
            out.shapes.push_back({KindOf(mesh->shape), mesh->transform().localToWorld(), color, mesh->translucent});
        } else if (auto* character = dynamic_cast<Humanoid*>(&c)) {
            const Transform& t = character->transform();
            AppendHumanoid(t.localToWorld(), character->pose(), character->look, out.shapes);
            out.shadows.push_back({t.position(), kShadowRadius * character->look.build * t.lossyScale().x});
        }
    });
}

}  // namespace kw
