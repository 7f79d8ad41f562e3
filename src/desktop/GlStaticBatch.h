#pragma once
#include <glm/mat4x4.hpp>
#include <utility>
#include <vector>

#include "desktop/MeshDraw.h"
#include "desktop/PrimitiveGeometry.h"

namespace kw {

// The shapes that never move (the room and its dressing), merged into one
// vertex array in world space, lit once into a colour per vertex, so that
// hundreds of them cost a few draw calls: one per patch of floor they stand
// on (and one for each very large shape), each patch culled against the view
// and drawn nearest first. Rebuilt only when the set of them changes (a level
// shows or hides some). Needs a current GL context for its whole life.
class GlStaticBatch {
public:
    GlStaticBatch();
    GlStaticBatch(const GlStaticBatch&) = delete;
    GlStaticBatch& operator=(const GlStaticBatch&) = delete;
    ~GlStaticBatch();

    void Update(const std::vector<MeshDraw>& shapes);
    void Draw(const glm::mat4& viewProjection, const glm::vec3& eye);

private:
    struct Patch {
        glm::vec3 centre;  // of a sphere that holds all its shapes
        float radius;
        int firstIndex, indexCount;
    };
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<Patch> patches_;
    std::vector<std::pair<float, size_t>> order_;  // reused every frame
    std::vector<MeshDraw> built_;  // what the buffers hold now
    std::vector<MeshData> units_;  // each kind's unit mesh
};

}  // namespace kw
