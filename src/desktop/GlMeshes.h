#pragma once
#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/PrimitiveGeometry.h"

namespace kw {

// What places and colours one drawn copy of a unit mesh, read by the vertex
// shader per instance (attributes 2 to 10).
struct MeshInstance {
    glm::mat4 model;
    glm::vec3 normalMatrix[3];  // columns of the model's inverse transpose
    glm::vec4 color;
    float glows;  // 1: shown unlit
};

// One vertex array per primitive kind, uploaded once, and one buffer of the
// frame's instances that every kind draws from: a run of shapes of one kind is
// one instanced draw. Needs a current GL context for its whole life.
class GlMeshes {
public:
    GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;
    ~GlMeshes();

    // Replaces the instances every later draw reads from.
    void UploadInstances(const std::vector<MeshInstance>& instances);
    // Draws `count` copies of the kind, from instance `first` of the upload on.
    void DrawInstances(PrimitiveKind kind, size_t first, int count);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    std::array<Mesh, static_cast<size_t>(PrimitiveKind::Count)> meshes_{};
    unsigned instances_ = 0;
};

}  // namespace kw
