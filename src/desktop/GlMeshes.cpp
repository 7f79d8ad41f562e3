/*
 * Builds each primitive's mesh once, in the constructor, and leaves it in GPU buffers behind a
 * vertex array that records the layout. Bind selects one of these and DrawBound draws with the
 * index count noted at upload, so the two are called in that order with the same kind. Shaders
 * must read the position at location 0 and the normal at location 1.
 */
#include "desktop/GlMeshes.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace kw {

GlMeshes::GlMeshes() {
    for (size_t k = 0; k < meshes_.size(); ++k) {
        const MeshData data = MakePrimitive(static_cast<PrimitiveKind>(k));
        Mesh& mesh = meshes_[k];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ebo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The vertex array stores this binding, so Bind alone brings the indices back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        mesh.indexCount = static_cast<int>(data.indices.size());
    }
    // Unbound so that a later index-buffer binding can't alter the last mesh's array.
    glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.ebo);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
}

void GlMeshes::Bind(PrimitiveKind kind) const { glBindVertexArray(meshes_[static_cast<size_t>(kind)].vao); }

void GlMeshes::DrawBound(PrimitiveKind kind) const {
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<size_t>(kind)].indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace kw
