#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "desktop/StaticMesh.h"

namespace kw {
namespace {

std::vector<MeshData> Units() {
    std::vector<MeshData> units;
    for (int k = 0; k < static_cast<int>(PrimitiveKind::Count); ++k) units.push_back(MakePrimitive(static_cast<PrimitiveKind>(k)));
    return units;
}

MeshDraw Shape(PrimitiveKind kind, glm::vec3 at, glm::vec3 scale, glm::quat turn = glm::quat(1, 0, 0, 0)) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn), scale);
    return {kind, model, {0.5f, 0.5f, 0.5f, 1}, false, false, true};
}

size_t Triangles(const std::vector<MeshDraw>& shapes) { return BuildStaticMesh(shapes, Units()).indices.size() / 3; }

const MeshDraw kFloor = Shape(PrimitiveKind::Box, {0, -0.05f, 0}, {10, 0.1f, 10});
const MeshDraw kWall = Shape(PrimitiveKind::Box, {0, 2, 5.15f}, {10, 4, 0.3f});

// Each case: what stands in a room of a floor and a wall, and how many of its
// triangles must be left out as no eye in the room can see them.
struct HiddenCase {
    const char* what;
    MeshDraw shape;
    size_t hidden;
};

class StaticMeshHiding : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(StaticMeshHiding, DropsOnlyTrianglesWhoseFrontIsInsideAnotherBox) {
    const HiddenCase& c = GetParam();
    const size_t room = Triangles({kFloor, kWall});
    EXPECT_EQ(Triangles({kFloor, kWall, c.shape}), room + 12 - c.hidden) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticMeshHiding,
    ::testing::Values(
        HiddenCase{"a crate on the floor", Shape(PrimitiveKind::Box, {1, 0.25f, 0}, {0.5f, 0.5f, 0.5f}), 2},
        HiddenCase{"a crate turned about the vertical", Shape(PrimitiveKind::Box, {1, 0.25f, 0}, {0.5f, 0.5f, 0.5f},
                                                              glm::angleAxis(0.6f, glm::vec3(0, 1, 0))), 2},
        HiddenCase{"a cabinet in the corner of floor and wall", Shape(PrimitiveKind::Box, {0, 1, 4.6f}, {1, 2, 0.8f}), 4},
        HiddenCase{"a crate a hair above the floor", Shape(PrimitiveKind::Box, {1, 0.26f, 0}, {0.5f, 0.5f, 0.5f}), 0},
        HiddenCase{"a slab buried in the floor", Shape(PrimitiveKind::Box, {1, -0.05f, 0}, {0.5f, 0.06f, 0.5f}), 12},
        HiddenCase{"a crate hanging over the floor's edge", Shape(PrimitiveKind::Box, {4.9f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}), 0}));

TEST(StaticMesh, KeepsWhatFacesOutOfTheBoxItLiesOn) {
    // A sheet of paint on the wall's face looks into the room; a box's top is
    // seen even where another box stands on part of it.
    const MeshDraw paint = Shape(PrimitiveKind::Plane, {0, 2, 5}, {0.1f, 1, 0.1f},
                                 glm::angleAxis(-glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    const MeshDraw table = Shape(PrimitiveKind::Box, {-2, 0.5f, 0}, {1, 1, 1});
    const MeshDraw lamp = Shape(PrimitiveKind::Box, {-2, 1.1f, 0}, {0.2f, 0.2f, 0.2f});
    const size_t room = Triangles({kFloor, kWall});
    EXPECT_EQ(Triangles({kFloor, kWall, paint}), room + 2);
    // The table loses its underside, the lamp its own; the table's top stays whole.
    EXPECT_EQ(Triangles({kFloor, kWall, table, lamp}), room + 10 + 10);
}

TEST(StaticMesh, PatchesHoldTheirTrianglesAndCoverTheList) {
    const std::vector<MeshDraw> shapes = {Shape(PrimitiveKind::Box, {0, -0.05f, 0}, {30, 0.1f, 30}), Shape(PrimitiveKind::Box, {1, 0.5f, 1}, {1, 1, 1}),
                                          Shape(PrimitiveKind::Sphere, {-9, 0.5f, 1}, {1, 1, 1}),
                                          Shape(PrimitiveKind::Box, {1.5f, 0.5f, 2}, {1, 1, 1})};
    const StaticMesh mesh = BuildStaticMesh(shapes, Units());
    // The floor alone (larger than a square), then each square's shapes: the sphere's, the two boxes'.
    ASSERT_EQ(mesh.patches.size(), 3u);
    EXPECT_TRUE(mesh.patches[0].backdrop);
    EXPECT_FALSE(mesh.patches[2].backdrop);
    int next = 0;
    for (const BatchPatch& p : mesh.patches) {
        EXPECT_EQ(p.firstIndex, next);
        next += p.indexCount;
        for (int i = p.firstIndex; i < p.firstIndex + p.indexCount; ++i)
            EXPECT_LE(glm::distance(mesh.vertices[mesh.indices[static_cast<size_t>(i)]].position, p.centre), p.radius + 1e-4f);
    }
    EXPECT_EQ(next, static_cast<int>(mesh.indices.size()));
    EXPECT_EQ(mesh.patches[2].indexCount, 2 * (36 - 6));  // each box's underside rests on the floor
}

// A run left out must hold only triangles that turn their backs on the eye
// (a front side f and corner p with f.(p - eye) >= 0), from eyes all round
// square and turned shapes, round and flat; and from across the room a box
// standing square sends only the faces toward the eye.
TEST(StaticMesh, RunsLeftOutFaceAwayFromTheEyeOnly) {
    const glm::quat turned = glm::angleAxis(0.6f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    const std::vector<MeshDraw> shapes = {Shape(PrimitiveKind::Box, {0, 0.5f, 0}, {1, 1, 1}),
                                          Shape(PrimitiveKind::Box, {2.5f, 0.6f, 1}, {0.8f, 1.2f, 0.4f}, turned),
                                          Shape(PrimitiveKind::Sphere, {-2, 1, 2}, {1, 1, 1}),
                                          Shape(PrimitiveKind::Cylinder, {1, 1, -2.5f}, {0.5f, 1, 0.5f}, turned)};
    const StaticMesh mesh = BuildStaticMesh(shapes, Units());
    ASSERT_FALSE(mesh.runs.empty());
    int leftOut = 0;
    for (int i = 0; i < 400; ++i) {
        const float a = static_cast<float>(i) * 0.7f, r = 0.5f + static_cast<float>(i % 23) * 0.6f;
        const glm::vec3 eye(r * std::cos(a), -1.0f + static_cast<float>(i % 9) * 0.8f, r * std::sin(a));
        for (const FacingRun& run : mesh.runs) {
            if (!FacesAway(run, eye)) continue;
            ++leftOut;
            for (int t = run.firstIndex; t < run.firstIndex + run.indexCount; t += 3) {
                const glm::vec3& p0 = mesh.vertices[mesh.indices[static_cast<size_t>(t)]].position;
                const glm::vec3& p1 = mesh.vertices[mesh.indices[static_cast<size_t>(t + 1)]].position;
                const glm::vec3& p2 = mesh.vertices[mesh.indices[static_cast<size_t>(t + 2)]].position;
                ASSERT_GE(glm::dot(glm::cross(p1 - p0, p2 - p0), p0 - eye), 0.0f) << "eye " << i << ", triangle " << t;
            }
        }
    }
    EXPECT_GT(leftOut, 0);

    const StaticMesh box = BuildStaticMesh({Shape(PrimitiveKind::Box, {0, 0.5f, 0}, {1, 1, 1})}, Units());
    int sent = 0;
    for (const FacingRun& run : box.runs)
        if (!FacesAway(run, {0.2f, 3, -8})) sent += run.indexCount / 3;
    EXPECT_EQ(sent, 2 + 2) << "the front and the top, two triangles each";
}

}  // namespace
}  // namespace kw
