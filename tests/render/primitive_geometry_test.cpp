#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/PrimitiveGeometry.h"
#include "desktop/ShapeDetail.h"

namespace kw {
namespace {

using Point = std::tuple<long, long, long>;

Point Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

struct KindCase {
    PrimitiveKind kind;
    bool closed;  // a solid; else a flat face looking up +y
};

class UnitMesh : public ::testing::TestWithParam<KindCase> {};

// Every triangle has area and faces away from the middle (all the unit solids
// are convex), and a solid's edges each join exactly two triangles running
// opposite ways: no crack at a seam or a pole, nothing turned inside out.
TEST_P(UnitMesh, IsClosedOutwardFacingAndFreeOfSlivers) {
    const MeshData m = MakePrimitive(GetParam().kind);
    ASSERT_FALSE(m.indices.empty());
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                        c = m.vertices[m.indices[t + 2]].position;
        const glm::vec3 facing = glm::cross(b - a, c - a);
        EXPECT_GT(glm::length(facing), 1e-6f) << "triangle " << t / 3;
        const glm::vec3 outward = GetParam().closed ? (a + b + c) / 3.0f : glm::vec3(0, 1, 0);
        EXPECT_GT(glm::dot(facing, outward), 0.0f) << "triangle " << t / 3;
        for (int k = 0; k < 3; ++k)
            ++edges[{Weld(m.vertices[m.indices[t + k]].position), Weld(m.vertices[m.indices[t + (k + 1) % 3]].position)}];
    }
    if (!GetParam().closed) return;
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnitMesh,
                         ::testing::Values(KindCase{PrimitiveKind::Box, true}, KindCase{PrimitiveKind::Sphere, true},
                                           KindCase{PrimitiveKind::Cylinder, true}, KindCase{PrimitiveKind::Capsule, true},
                                           KindCase{PrimitiveKind::Bead, true}, KindCase{PrimitiveKind::Rod, true},
                                           KindCase{PrimitiveKind::Peg, true}, KindCase{PrimitiveKind::Ball, true},
                                           KindCase{PrimitiveKind::Plane, false},
                                           KindCase{PrimitiveKind::Disc, false}));

// Round surfaces are smooth: a point of one is sent once, however many
// triangles meet there (the poles, the seam), as each sent vertex is shaded.
TEST(UnitMesh, RoundSurfacesSendEachPointOnce) {
    for (PrimitiveKind kind : {PrimitiveKind::Sphere, PrimitiveKind::Ball, PrimitiveKind::Bead, PrimitiveKind::Capsule,
                               PrimitiveKind::Peg}) {
        const MeshData m = MakePrimitive(kind);
        std::set<Point> points;
        for (const MeshVertex& v : m.vertices) points.insert(Weld(v.position));
        EXPECT_EQ(points.size(), m.vertices.size()) << static_cast<int>(kind);
    }
}

struct DetailCase {
    const char* what;
    PrimitiveKind kind;
    glm::vec3 at;     // in front of an eye at the origin looking along +z
    float across;     // metres
    PrimitiveKind drawn;
};

class ShapeDetailChoice : public ::testing::TestWithParam<DetailCase> {};

TEST_P(ShapeDetailChoice, CoarseOnlyWhereFewPixelsWide) {
    const DetailCase& c = GetParam();
    // The game's camera convention: view space keeps +z forward.
    const glm::mat4 view(1.0f);
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    MeshDraw shape{c.kind, glm::scale(glm::translate(glm::mat4(1.0f), c.at), glm::vec3(c.across)), glm::vec4(1)};
    EXPECT_EQ(DetailFor(shape, view, projection, 720), c.drawn) << c.what;
}

// At 720 pixels tall and 60 degrees, a metre at 1 m is 624 pixels: 0.2 m is
// 48 pixels wide at about 2.6 m and 24 at about 5 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDetailChoice,
    ::testing::Values(DetailCase{"a head near by", PrimitiveKind::Sphere, {0, 0, 2}, 0.2f, PrimitiveKind::Sphere},
                      DetailCase{"a head a few steps off", PrimitiveKind::Sphere, {0, 0, 4}, 0.2f, PrimitiveKind::Ball},
                      DetailCase{"a head across the hall", PrimitiveKind::Sphere, {0, 0, 12}, 0.2f, PrimitiveKind::Bead},
                      DetailCase{"a limb across the hall", PrimitiveKind::Capsule, {1, 0, 12}, 0.12f, PrimitiveKind::Peg},
                      DetailCase{"a pole far off", PrimitiveKind::Cylinder, {0, 0, 30}, 0.3f, PrimitiveKind::Rod},
                      DetailCase{"a box far off stays a box", PrimitiveKind::Box, {0, 0, 30}, 0.2f, PrimitiveKind::Box},
                      DetailCase{"round the eye", PrimitiveKind::Sphere, {0, 0, 0.05f}, 0.2f, PrimitiveKind::Sphere},
                      DetailCase{"behind the eye", PrimitiveKind::Sphere, {0, 0, -12}, 0.2f, PrimitiveKind::Sphere}));

}  // namespace
}  // namespace kw
