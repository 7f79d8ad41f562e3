#include "desktop/PrimitiveGeometry.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace kw {
namespace {

// Coarse enough for a software rasteriser (it pays per pixel, not per
// vertex), round enough that a head or a limb shows no facets in its outline.
constexpr int kSegments = 16;  // around the y axis
constexpr int kRings = 8;      // pole to pole on a sphere

void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Box() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face; v = u × n makes the corners below wind
        // counter-clockwise seen from outside.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(u, n);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            m.vertices.push_back({0.5f * (n + corner.x * v + corner.y * u), n});
        AddQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

struct ProfilePoint {
    float radius, height, normalH, normalV;
};

// A ring-by-ring surface of revolution around y, bottom ring first:
// `profile(ring)` gives the ring's radius and height and the outward normal's
// horizontal and vertical parts, for ring 0..rings. A ring of no radius (a
// pole) is one vertex and its band a fan: the quads there would be half
// empty. The seam shares its vertices too (the normals agree there), as the
// rasteriser shades every vertex it is sent.
template <class Profile>
MeshData Revolve(int rings, Profile profile, int segments = kSegments) {
    MeshData m;
    std::vector<std::uint32_t> ringStart;
    std::vector<bool> pole;
    for (int r = 0; r <= rings; ++r) {
        const ProfilePoint p = profile(r);
        ringStart.push_back(static_cast<std::uint32_t>(m.vertices.size()));
        pole.push_back(std::abs(p.radius) < 1e-6f);
        if (pole.back()) {
            m.vertices.push_back({glm::vec3(0, p.height, 0), glm::vec3(0, p.normalV < 0 ? -1 : 1, 0)});
            continue;
        }
        for (int s = 0; s < segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            m.vertices.push_back({glm::vec3(dir.x * p.radius, p.height, dir.z * p.radius),
                                  glm::normalize(glm::vec3(dir.x * p.normalH, p.normalV, dir.z * p.normalH))});
        }
    }
    // Segment s of a ring: its pole, or its own vertex, wrapping at the seam.
    auto at = [&](int r, int s) { return ringStart[r] + (pole[r] ? 0 : static_cast<std::uint32_t>(s % segments)); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            if (pole[r]) m.indices.insert(m.indices.end(), {a, c, d});
            else if (pole[r + 1]) m.indices.insert(m.indices.end(), {a, b, c});
            else AddQuad(m, a, b, c, d);
        }
    return m;
}

MeshData Sphere(int rings, int segments) {
    return Revolve(rings, [rings](int ring) {
        const float phi = glm::pi<float>() * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
        return ProfilePoint{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }, segments);
}

// A half-sphere of radius 0.5 on each end of a straight part 1 m tall.
MeshData Capsule(int segments) {
    constexpr int cap = 2;  // rings per half-sphere (limbs are thin); one more ring spans the straight part
    return Revolve(2 * cap + 1, [](int ring) {
        if (ring <= cap) {
            const float phi = glm::half_pi<float>() * (static_cast<float>(ring) / cap - 1.0f);
            return ProfilePoint{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
        }
        const float phi = glm::half_pi<float>() * (static_cast<float>(ring - cap - 1) / cap);
        return ProfilePoint{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }, segments);
}

void AddDisc(MeshData& m, float height, float normalY, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0, normalY, 0);
    m.vertices.push_back({glm::vec3(0, height, 0), n});
    for (int s = 0; s < segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({glm::vec3(0.5f * std::sin(a), height, 0.5f * std::cos(a)), n});
    }
    const auto count = static_cast<std::uint32_t>(segments);
    for (std::uint32_t s = 0; s < count; ++s) {
        const std::uint32_t here = centre + 1 + s, next = centre + 1 + (s + 1) % count;
        if (normalY > 0) m.indices.insert(m.indices.end(), {centre, here, next});
        else m.indices.insert(m.indices.end(), {centre, next, here});
    }
}

MeshData Cylinder(int segments) {
    MeshData m = Revolve(1, [](int ring) { return ProfilePoint{0.5f, 2.0f * ring - 1.0f, 1.0f, 0.0f}; }, segments);
    AddDisc(m, 1.0f, 1.0f, segments);
    AddDisc(m, -1.0f, -1.0f, segments);
    return m;
}

MeshData Plane() {
    MeshData m;
    const glm::vec3 n(0, 1, 0);
    for (const glm::vec2 c : {glm::vec2(-5, -5), glm::vec2(-5, 5), glm::vec2(5, 5), glm::vec2(5, -5)})
        m.vertices.push_back({glm::vec3(c.x, 0, c.y), n});
    AddQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace

MeshData MakePrimitive(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return Box();
        case PrimitiveKind::Sphere: return Sphere(kRings, kSegments);
        case PrimitiveKind::Bead: return Sphere(5, 8);
        case PrimitiveKind::Ball: return Sphere(6, 12);
        case PrimitiveKind::Cylinder: return Cylinder(kSegments);
        case PrimitiveKind::Rod: return Cylinder(8);
        case PrimitiveKind::Capsule: return Capsule(kSegments);
        case PrimitiveKind::Peg: return Capsule(8);
        case PrimitiveKind::Plane: return Plane();
        case PrimitiveKind::Disc: {
            MeshData m;
            AddDisc(m, 0.0f, 1.0f, kSegments);
            return m;
        }
        case PrimitiveKind::Count: break;
    }
    return {};
}

}  // namespace kw
