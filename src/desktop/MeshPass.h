#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/GlMeshes.h"
#include "desktop/MeshDraw.h"
#include "desktop/GlProgram.h"
#include "desktop/GlStaticBatch.h"

namespace kw {

// Draws a frame's shapes lit by a warm key light from above the entrance, a
// cool fill from the other side and a sky-and-floor ambient, in the
// camera convention of engine/Camera.h (view space keeps x right, y up and
// z forward, so front faces wind clockwise on screen): solid shapes nearest
// first (a kind at a time, kinds by their nearest member), then the shadows,
// then translucent shapes back to front. A run of shapes of one kind is one
// instanced draw, their places and colours one upload for the frame. Shapes
// wholly outside the view are dropped from the frame first.
class MeshPass {
public:
    MeshPass();
    void Draw(MeshFrame& frame);
    // Draws a speck that covers no pixel through one of the pass's pipelines,
    // `step` from 0: the software renderer compiles each pipeline's code on its
    // first draw, which would otherwise all land on the first frame of a 3D
    // scene. False once every pipeline has been drawn.
    bool WarmUp(int step);
    // How many draw calls the last frame took.
    int lastDrawCount() const { return draws_; }

private:
    // One draw for each run of one kind among shapes [begin, end), whose
    // instances were uploaded in the same order.
    void DrawRuns(const std::vector<MeshDraw>& shapes, size_t begin, size_t end);

    GlMeshes meshes_;
    GlProgram lit_;
    GlProgram batch_;
    GlProgram shadow_;
    GlStaticBatch fixed_;
    int uBatchViewProjection_;
    std::vector<MeshDraw> fixedShapes_;  // reused every frame
    int uViewProjection_;
    int uShadowViewProjection_, uShadowColor_;
    std::vector<float> sortKeys_;  // reused every frame
    std::vector<size_t> sortOrder_;
    std::vector<MeshDraw> sorted_;
    std::vector<MeshInstance> instances_;
    int draws_ = 0;
};

}  // namespace kw
