// What the runtime tells of the room's solids: rays cast through it, and the
// walking map drawn from it.
#include <gtest/gtest.h>

#include "engine/NavGrid.h"
#include "engine/Physics.h"
#include "world_fixture.h"

namespace kw::test {
namespace {

TEST(WorldRaycast, TheNearestStaticSolidBoxWithinReach) {
    World w("kw-world-raycast");
    w.Volume("Near", {0, 1, 3}, false).size = {2, 2, 1};  // faces at z = 2.5 and 3.5
    w.Volume("Far", {0, 1, 6}, false).size = {2, 2, 1};
    w.Volume("Zone", {0, 1, 1.5f}, true).size = {2, 2, 1};  // a trigger lets rays through
    w.Body("Runner", {0, 0, 1});                             // and so does a body
    const Physics& physics = w.engine().system<Physics>();
    struct Case {
        const char* what;
        glm::vec3 from, way;
        float reach;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"the near box first", {0, 1, 0}, {0, 0, 1}, 10, 2.5f},
        {"out of reach", {0, 1, 0}, {0, 0, 1}, 2.4f, std::nullopt},
        {"between the two, toward the far one", {0, 1, 4}, {0, 0, 1}, 10, 1.5f},
        {"beside them", {3, 1, 0}, {0, 0, 1}, 10, std::nullopt},
        {"from inside", {0, 1, 3}, {0, 0, -1}, 10, 0.0f},
        {"slanting in through a side", {-2, 1, 3}, glm::normalize(glm::vec3(1, 0, 0.2f)), 10, 1.0f / glm::normalize(glm::vec3(1, 0, 0.2f)).x},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> hit = physics.Raycast(c.from, c.way, c.reach);
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.expected, 1e-4f);
        }
    }
}

// The solids are kept between queries: every change to where a solid stands
// or to its own measures shows in the next one, as if made afresh.
TEST(WorldSolids, EachChangeToAPlaceOrAMeasureShowsInTheNextQuery) {
    World w("kw-world-solids");
    GameObject& rack = w.scene().CreateObject("Rack");
    BoxCollider& box = w.Volume("Bar", {1, 1, 2}, false);
    box.transform().SetParent(&rack.transform());
    SphereCollider& ball = w.Volume<SphereCollider>("Ball", {-2, 0.5f, 0}, false);
    CapsuleCollider& bag = w.Volume<CapsuleCollider>("Bag", {0, 1, -3}, false);
    const Physics& physics = w.engine().system<Physics>();
    struct Case {
        const char* what;
        void (*change)(GameObject& rack, BoxCollider&, SphereCollider&, CapsuleCollider&);
    };
    const Case cases[] = {
        {"the parent moved", [](GameObject& r, BoxCollider&, SphereCollider&, CapsuleCollider&) { r.transform().localPosition.x += 1; }},
        {"the parent turned", [](GameObject& r, BoxCollider&, SphereCollider&, CapsuleCollider&) { r.transform().setEulerAngles({0, 30, 0}); }},
        {"the parent scaled", [](GameObject& r, BoxCollider&, SphereCollider&, CapsuleCollider&) { r.transform().localScale = {2, 1, 1}; }},
        {"the box scaled", [](GameObject&, BoxCollider& b, SphereCollider&, CapsuleCollider&) { b.transform().localScale.z = 3; }},
        {"the box resized", [](GameObject&, BoxCollider& b, SphereCollider&, CapsuleCollider&) { b.size = {0.5f, 2, 4}; }},
        {"the box's centre moved", [](GameObject&, BoxCollider& b, SphereCollider&, CapsuleCollider&) { b.center = {0, 0.5f, 0}; }},
        {"the sphere grew", [](GameObject&, BoxCollider&, SphereCollider& s, CapsuleCollider&) { s.radius = 1.5f; }},
        {"the sphere moved", [](GameObject&, BoxCollider&, SphereCollider& s, CapsuleCollider&) { s.transform().setPosition({4, 0, 4}); }},
        {"the capsule grew taller", [](GameObject&, BoxCollider&, SphereCollider&, CapsuleCollider& c) { c.height = 5; }},
        {"the capsule grew wider", [](GameObject&, BoxCollider&, SphereCollider&, CapsuleCollider& c) { c.radius = 0.9f; }},
        {"the capsule lay down", [](GameObject&, BoxCollider&, SphereCollider&, CapsuleCollider& c) { c.vertical = false; }},
    };
    const Collider* const colliders[] = {&box, &ball, &bag};
    physics.StaticSolids();  // each kept from here on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(rack, box, ball, bag);
        const std::vector<WorldShape> kept = physics.StaticSolids();
        ASSERT_EQ(kept.size(), 3u);
        for (size_t i = 0; i < kept.size(); ++i) {
            const WorldShape fresh = WorldShapeOf(*colliders[i]);
            EXPECT_EQ(kept[i].center, fresh.center) << colliders[i]->gameObject().name();
            EXPECT_EQ(kept[i].axes, fresh.axes) << colliders[i]->gameObject().name();
            EXPECT_EQ(kept[i].half, fresh.half) << colliders[i]->gameObject().name();
            EXPECT_EQ(kept[i].a, fresh.a) << colliders[i]->gameObject().name();
            EXPECT_EQ(kept[i].b, fresh.b) << colliders[i]->gameObject().name();
            EXPECT_EQ(kept[i].radius, fresh.radius) << colliders[i]->gameObject().name();
        }
    }
}

TEST(WorldNavGrid, TheWayGoesRoundASolidAndIsPulledStraight) {
    World w("kw-world-navgrid");
    w.Volume("Desk", {0, 0.5f, 0}, false).size = {4, 1, 1};  // across the way, x -2..2
    const Physics& physics = w.engine().system<Physics>();
    const NavGrid grid({-5, -5}, {5, 5}, 0.25f, {}, physics.StaticSolids());
    EXPECT_FALSE(grid.Free({0, 0}));
    EXPECT_FALSE(grid.Free({2.2f, 0}));  // the walker's radius and clearance round it
    EXPECT_TRUE(grid.Free({3, 0}));

    const auto way = grid.Path({0.3f, -3}, {0, 3});
    ASSERT_TRUE(way);
    EXPECT_EQ(way->back(), glm::vec2(0, 3));
    EXPECT_LE(way->size(), 4u);  // round one end of the desk: a corner or two, then there
    glm::vec2 from{0.3f, -3};
    for (glm::vec2 to : *way) {  // no leg crosses the desk
        for (float t = 0; t <= 1; t += 0.01f) EXPECT_TRUE(grid.Free(from + (to - from) * t));
        from = to;
    }

    // A goal inside the solid ends at the free spot nearest it; a walled-in one has no way.
    const auto inside = grid.Path({0, -3}, {0, 0});
    ASSERT_TRUE(inside);
    EXPECT_TRUE(grid.Free(inside->back()));
    EXPECT_LT(glm::distance(inside->back(), glm::vec2(0, 0)), 1.2f);
    World closed("kw-world-navgrid-closed");
    closed.Volume("Wall", {0, 0.5f, 0}, false).size = {20, 1, 1};
    const NavGrid split({-5, -5}, {5, 5}, 0.25f, {}, closed.engine().system<Physics>().StaticSolids());
    EXPECT_FALSE(split.Path({0, -3}, {0, 3}));
}

}  // namespace
}  // namespace kw::test
