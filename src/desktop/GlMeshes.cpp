/*
 * Keeps one vertex array per primitive kind, each tying that kind's own vertices and indices to a
 * single shared instance buffer. UploadInstances fills that buffer and has to come before the
 * draws that read it. DrawInstances then moves the instance attributes to the start of its run, so
 * `first` counts within the latest upload.
 */
#include "desktop/GlMeshes.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace kw {
namespace {

// The model's four columns, the normal matrix's three, the colour and the glow.
constexpr GLuint kFirstInstanceAttribute = 2;
// 4 + 3 + 1 + 1 = 9 locations, 2 to 10; a matrix takes one location per column.
constexpr GLuint kInstanceAttributes = 4 + 3 + 1 + 1;

// Points the bound vertex array's instance attributes at `first` instance of the bound buffer.
void PointInstances(size_t first) {
    // Turns a member's offset into a byte offset in the buffer: with `first` = 5, five whole
    // instances are skipped before the member's own offset is added.
    const auto at = [first](size_t offset) {
        return reinterpret_cast<const void*>(first * sizeof(MeshInstance) + offset);
    };
    constexpr GLsizei stride = sizeof(MeshInstance);
    GLuint location = kFirstInstanceAttribute;
    for (size_t column = 0; column < 4; ++column)
        glVertexAttribPointer(location++, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    for (size_t column = 0; column < 3; ++column)
        glVertexAttribPointer(location++, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
    glVertexAttribPointer(location++, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(location++, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, glows)));
}

}  // namespace

GlMeshes::GlMeshes() {
    glGenBuffers(1, &instances_);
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
        // The element buffer binding belongs to the vertex array, so DrawInstances gets it back by
        // binding the vao alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // glVertexAttribPointer notes the buffer bound at the time of the call, so the instance
        // buffer is bound only now, after attributes 0 and 1 are set.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a) {
            glEnableVertexAttribArray(a);
            // Advances once per instance rather than per vertex, so all vertices of a copy share
            // its values.
            glVertexAttribDivisor(a, 1);
        }
        PointInstances(0);
        mesh.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.ebo);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &instances_);
}

void GlMeshes::UploadInstances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A new store each frame: the last frame's draws may still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

void GlMeshes::DrawInstances(PrimitiveKind kind, size_t first, int count) {
    const Mesh& mesh = meshes_[static_cast<size_t>(kind)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // OpenGL 3.3 core has no draw call that takes a base instance, so the run's start is set by
    // pointing the attributes at it again; the instance buffer must be bound for this.
    PointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace kw
