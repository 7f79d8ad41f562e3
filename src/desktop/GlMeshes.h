#pragma once
#include <array>

#include "desktop/PrimitiveGeometry.h"

namespace kw {

// One vertex array per primitive kind, uploaded once; drawing a shape is a
// bind and one indexed draw. Needs a current GL context for its whole life.
class GlMeshes {
public:
    GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;
    ~GlMeshes();

    void Bind(PrimitiveKind kind) const;
    // Draws the bound kind.
    void DrawBound(PrimitiveKind kind) const;

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    std::array<Mesh, static_cast<size_t>(PrimitiveKind::Count)> meshes_{};
};

}  // namespace kw
