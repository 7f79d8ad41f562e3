#pragma once
#include <glm/mat4x4.hpp>
#include <utility>
#include <vector>

#include "desktop/MeshDraw.h"
#include "desktop/StaticMesh.h"

namespace kw {

// The shapes that never move (the room and its dressing), merged by
// BuildStaticMesh into one vertex array, so that hundreds of them cost a few
// draw calls: the patches of floor they stand on, each culled against the
// view, then drawn nearest first in one multi-draw, each patch's runs of
// triangles that all turn their backs on the eye left out. Rebuilt only when the set of them changes
// (a level shows or hides some). Needs a current GL context for its whole life.
class GlStaticBatch {
public:
    GlStaticBatch();
    GlStaticBatch(const GlStaticBatch&) = delete;
    GlStaticBatch& operator=(const GlStaticBatch&) = delete;
    ~GlStaticBatch();

    void Update(const std::vector<MeshDraw>& shapes);
    // Returns how many draw calls it made (none or one).
    int Draw(const glm::mat4& viewProjection, const glm::vec3& eye);

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<BatchPatch> patches_;
    std::vector<FacingRun> runs_;  // by patch, in patch order
    std::vector<size_t> firstRun_;  // each patch's first run, and one past the last patch's
    // Reused every frame: the patches in view, nearest first, and their ranges for one multi-draw.
    std::vector<std::pair<float, size_t>> order_;
    std::vector<int> counts_;
    std::vector<const void*> offsets_;
    std::vector<MeshDraw> built_;  // what the buffers hold now
    std::vector<MeshData> units_;  // each kind's unit mesh
};

}  // namespace kw
