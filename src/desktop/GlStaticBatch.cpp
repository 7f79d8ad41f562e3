#include "desktop/GlStaticBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "desktop/SceneLighting.h"
#include "desktop/ShapeBounds.h"

namespace kw {

namespace {

struct BatchVertex {
    glm::vec3 position;
    glm::vec3 color;  // lit
};

// Shapes are grouped by the square of floor their centre stands on; a shape
// larger than a square is a patch of its own.
constexpr float kPatchSize = 8.0f;

std::pair<int, int> PatchOf(const MeshDraw& shape) {
    return {static_cast<int>(std::floor(shape.model[3].x / kPatchSize)),
            static_cast<int>(std::floor(shape.model[3].z / kPatchSize))};
}

bool SameShapes(const std::vector<MeshDraw>& a, const std::vector<MeshDraw>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].glows != b[i].glows || a[i].color != b[i].color || a[i].model != b[i].model)
            return false;
    return true;
}

}  // namespace

GlStaticBatch::GlStaticBatch() {
    for (int k = 0; k < static_cast<int>(PrimitiveKind::Count); ++k) units_.push_back(MakePrimitive(static_cast<PrimitiveKind>(k)));
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
}

GlStaticBatch::~GlStaticBatch() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlStaticBatch::Update(const std::vector<MeshDraw>& shapes) {
    if (SameShapes(shapes, built_)) return;
    built_ = shapes;
    // Each patch's shapes, in the order they came.
    std::map<std::pair<int, int>, std::vector<const MeshDraw*>> grouped;
    std::vector<std::vector<const MeshDraw*>> groups;
    for (const MeshDraw& shape : shapes) {
        if (BoundingRadius(shape) > kPatchSize) groups.push_back({&shape});
        else grouped[PatchOf(shape)].push_back(&shape);
    }
    for (auto& [cell, members] : grouped) groups.push_back(std::move(members));

    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    patches_.clear();
    for (const auto& group : groups) {
        glm::vec3 low(1e9f), high(-1e9f);
        const auto first = static_cast<int>(indices.size());
        for (const MeshDraw* shape : group) {
            const MeshData& unit = units_[static_cast<size_t>(shape->kind)];
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(shape->model)));
            const glm::vec3 color(shape->color);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (const MeshVertex& v : unit.vertices) {
                const glm::vec3 at(shape->model * glm::vec4(v.position, 1.0f));
                low = glm::min(low, at);
                high = glm::max(high, at);
                const glm::vec3 light = shape->glows ? glm::vec3(1.0f) : LightOn(glm::normalize(normalMatrix * v.normal));
                vertices.push_back({at, color * light});
            }
            for (std::uint32_t i : unit.indices) indices.push_back(base + i);
        }
        patches_.push_back({(low + high) * 0.5f, glm::distance(low, high) * 0.5f, first,
                            static_cast<int>(indices.size()) - first});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlStaticBatch::Draw(const glm::mat4& viewProjection, const glm::vec3& eye) {
    order_.clear();
    for (size_t i = 0; i < patches_.size(); ++i) {
        const Patch& p = patches_[i];
        if (SphereOutsideView(viewProjection, p.centre, p.radius)) continue;
        // The room's floor, walls and ceiling go last: what stands on them hides some of their pixels.
        const float backdrop = p.radius > 2 * kPatchSize ? 1e6f : 0.0f;
        order_.push_back({backdrop + std::max(0.0f, glm::distance(eye, p.centre) - p.radius), i});
    }
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end());
    glBindVertexArray(vao_);
    for (const auto& [distance, i] : order_) {
        const Patch& p = patches_[i];
        glDrawElements(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(p.firstIndex) * sizeof(std::uint32_t)));
    }
}

}  // namespace kw
