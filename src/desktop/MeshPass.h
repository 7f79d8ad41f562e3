#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/GlMeshes.h"
#include "desktop/GlProgram.h"

namespace kw {

// One shape to draw: a unit primitive placed by `model`, in a flat colour.
// A translucent one (water) is blended by its alpha, after every solid shape;
// a glowing one shows its colour unlit.
struct MeshDraw {
    PrimitiveKind kind;
    glm::mat4 model;
    glm::vec4 color;
    bool translucent = false;
    bool glows = false;
};

// A soft dark patch on the ground, an ellipse with half axes `across` and
// `along` (horizontal vectors), darkest at its centre.
struct BlobShadow {
    glm::vec3 groundPoint;
    glm::vec3 across;
    glm::vec3 along;
};

struct MeshFrame {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    std::vector<MeshDraw> shapes;
    std::vector<BlobShadow> shadows;
};

// Draws a frame's shapes lit by a warm key light from above the entrance, a
// cool fill from the other side and a sky-and-floor ambient, in the
// camera convention of platform/Camera.h (view space keeps x right, y up and
// z forward, so front faces wind clockwise on screen): solid shapes nearest
// first, then the shadows, then translucent shapes back to front. Each kind
// of shape is one vertex array; per-object state is three uniforms. Shapes
// wholly outside the view are dropped from the frame first.
class MeshPass {
public:
    MeshPass();
    void Draw(MeshFrame& frame);


private:
    void DrawShape(const MeshDraw& shape) const;
    void DrawRange(std::vector<MeshDraw>::const_iterator begin, std::vector<MeshDraw>::const_iterator end) const;

    GlMeshes meshes_;
    GlProgram lit_;
    GlProgram shadow_;
    int uModel_, uViewProjection_, uNormalMatrix_, uColor_, uGlows_;
    int uShadowModel_, uShadowViewProjection_, uShadowColor_;
    std::vector<float> sortKeys_;  // reused every frame
    std::vector<size_t> sortOrder_;
    std::vector<MeshDraw> sorted_;
};

}  // namespace kw
