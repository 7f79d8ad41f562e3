/*
 * Draws shapes that stay put from one merged mesh. Update compares the shapes with built_ and
 * rebuilds patches, runs and buffers only on a difference. Draw picks the patches in view, sorts
 * them by distance, gathers the index ranges of the runs that do not face away and issues one
 * multi-draw. Update has to run first, since Draw works only from what it left.
 */
#include "desktop/GlStaticBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>

#include "desktop/ShapeBounds.h"

namespace kw {

namespace {

// Compares exactly and in order, so the same shapes listed in another order count as a change.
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
    StaticMesh mesh = BuildStaticMesh(shapes, units_);
    patches_ = std::move(mesh.patches);
    runs_ = std::move(mesh.runs);
    firstRun_.assign(patches_.size() + 1, runs_.size());
    // Goes backwards so that the last write for a patch is its lowest run: runs of patches 0, 0, 1
    // give firstRun_ 0, 2, 3, and patch 0 owns runs 0 and 1.
    for (size_t r = runs_.size(); r-- > 0;) firstRun_[runs_[r].patch] = r;
    // Also brings back ebo_, whose binding the vertex array keeps; the index upload below relies
    // on it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(BatchVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

int GlStaticBatch::Draw(const glm::mat4& viewProjection, const glm::vec3& eye) {
    order_.clear();
    for (size_t i = 0; i < patches_.size(); ++i) {
        const BatchPatch& p = patches_[i];
        if (SphereOutsideView(viewProjection, p.centre, p.radius)) continue;
        // The room's floor, walls and ceiling go last: what stands on them hides some of their pixels.
        const float backdrop = p.backdrop ? 1e6f : 0.0f;
        // Distance to the near side of the bounding sphere, 0 when the eye is inside: a centre 10
        // away with radius 3 sorts at 7.
        order_.push_back({backdrop + std::max(0.0f, glm::distance(eye, p.centre) - p.radius), i});
    }
    if (order_.empty()) return 0;
    std::sort(order_.begin(), order_.end());
    counts_.clear();
    offsets_.clear();
    for (const auto& [distance, i] : order_)
        for (size_t r = firstRun_[i]; r < firstRun_[i + 1]; ++r) {
            const FacingRun& run = runs_[r];
            if (FacesAway(run, eye)) continue;
            counts_.push_back(run.indexCount);
            // With an element buffer bound, the pointer is a byte offset: firstIndex 300 becomes
            // 1200.
            offsets_.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(std::uint32_t)));
        }
    if (counts_.empty()) return 0;
    glBindVertexArray(vao_);
    glMultiDrawElements(GL_TRIANGLES, counts_.data(), GL_UNSIGNED_INT, offsets_.data(), static_cast<GLsizei>(counts_.size()));
    return 1;
}

}  // namespace kw
