#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "desktop/MeshDraw.h"
#include "desktop/PrimitiveGeometry.h"

namespace kw {

struct BatchVertex {
    glm::vec3 position;
    glm::vec3 color;  // lit
};

// A run of the index list whose shapes stand on one square of floor (or one
// very large shape), with a sphere that holds them all, to cull it by.
struct BatchPatch {
    glm::vec3 centre;
    float radius;
    int firstIndex, indexCount;
    bool backdrop;  // larger than a few squares: the room's floor, walls or ceiling
};

// A run of one patch's triangles that face about one way: their front sides
// lie within the cone of `axis` whose cosine is `spread`, their corners
// within the sphere and no lower along the axis than `lowest`. From where they
// all show their backs, they are not sent.
struct FacingRun {
    size_t patch;
    int firstIndex, indexCount;
    glm::vec3 axis;
    float spread;
    glm::vec3 centre;
    float radius;
    float lowest;
};

struct StaticMesh {
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<BatchPatch> patches;
    std::vector<FacingRun> runs;  // each patch's triangles, in its index range, by the way they face
};

// Whether every triangle of the run turns its back on `eye` (the culling of
// back faces would drop each one).
bool FacesAway(const FacingRun& run, const glm::vec3& eye);

// Merges shapes that never move into one triangle list in world space, lit
// once, grouped in patches. A triangle whose front lies inside another of
// the boxes (a foot's underside on the floor, a back against the wall, a
// lamp's top in the ceiling) is left out: no eye outside the boxes sees it,
// and a software rasteriser pays for every triangle it is sent.
// `units` holds each primitive kind's unit mesh, by kind.
StaticMesh BuildStaticMesh(const std::vector<MeshDraw>& shapes, const std::vector<MeshData>& units);

}  // namespace kw
