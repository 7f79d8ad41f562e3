#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/GlMeshes.h"
#include "desktop/GlProgram.h"

namespace kw {

// One shape to draw: a unit primitive placed by `model`, in a flat colour.
// A translucent one (water) is blended by its alpha, after every solid shape.
struct MeshDraw {
    PrimitiveKind kind;
    glm::mat4 model;
    glm::vec4 color;
    bool translucent = false;
};

// A soft dark disc on the ground under a character.
struct BlobShadow {
    glm::vec3 groundPoint;
    float radius;
};

struct MeshFrame {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    std::vector<MeshDraw> shapes;
    std::vector<BlobShadow> shadows;
};

// Draws a frame's shapes with one directional light and ambient, in the
// camera convention of platform/Camera.h (view space keeps x right, y up and
// z forward, so front faces wind clockwise on screen): opaque
// shapes grouped by kind (one vertex-array bind per kind), then the shadows,
// then translucent shapes back to front. Per-object state is three uniforms.
class MeshPass {
public:
    MeshPass();
    void Draw(MeshFrame& frame);

    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));  // the way light travels
    float ambient = 0.45f;

private:
    void DrawShape(const MeshDraw& shape) const;

    GlMeshes meshes_;
    GlProgram program_;
    int uModel_, uViewProjection_, uNormalMatrix_, uColor_, uLight_, uAmbient_, uShadow_;
};

}  // namespace kw
