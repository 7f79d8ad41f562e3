#pragma once
#include <glm/mat4x4.hpp>

#include "desktop/MeshDraw.h"

namespace kw {

// Round shapes that stand small on screen are drawn with their coarse mesh
// (a sphere as a bead, a cylinder as a rod, a capsule as a peg): below this
// width in pixels, eight sides round stay within a pixel of a true circle,
// and the software rasteriser pays for every triangle it is sent. A sphere
// below twice that width is a ball, of twelve sides.
constexpr float kCoarseBelowPixels = 24.0f;

// The kind to draw `shape` with, seen through `view` and `projection` on a
// viewport `viewportHeight` pixels tall.
PrimitiveKind DetailFor(const MeshDraw& shape, const glm::mat4& view, const glm::mat4& projection, int viewportHeight);

}  // namespace kw
