#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace kw {

// The solid shapes the renderer knows, each a unit mesh centred on its origin
// that an object's transform scales: a 1 m cube, a sphere 1 m across, a
// cylinder and a capsule 1 m across and 2 m tall (y up), a 10 m square plane
// facing +y; and coarse ones for small things that need few triangles (an
// eye, a hand, a handle): a bead, a sphere 1 m across, and a rod, a cylinder
// 1 m across and 2 m tall, and a peg, a capsule of the capsule's size; a ball,
// a sphere between the bead and the sphere; and a flat disc 1 m across facing +y.
enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Plane, Bead, Rod, Disc, Peg, Ball, Count };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

MeshData MakePrimitive(PrimitiveKind kind);

}  // namespace kw
