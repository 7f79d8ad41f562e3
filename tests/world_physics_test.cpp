/*
 * Checks the physics step: which trigger calls a body and a volume receive, and how solids stop,
 * deflect or push out a capsule body. Tests place volumes and a player in a World, mostly let a
 * Walker request a move on each fixed step, then compare the position and the recorded calls with
 * worked values. Steps last 0.02 s unless a test changes that, and the player's capsule is 0.5 m
 * in radius, so it stops with its centre 0.5 m short of a flat face.
 */
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "world_fixture.h"

namespace kw::test {
namespace {

TEST(WorldTriggers, EnterOnceThenStayEveryStepThenExit) {
    World w("kw-world-triggers");
    w.Volume("Squat", {0, 1, 0}, true, "squat").size = {2, 2, 2};
    GameObject& player = w.Body("Player", {0, 0, 0});

    w.FixedSteps(5);
    EXPECT_EQ(LogOf(player).count("enter:Squat"), 1);
    // Of the five steps the first gives the Enter and the other four a Stay each.
    EXPECT_EQ(LogOf(player).count("stay:Squat"), 4);  // not on the step it began
    EXPECT_EQ(LogOf(player).calls.front(), "enter:Squat");

    // Sets the position directly instead of walking there. The next step finds the overlap gone
    // and gives the Exit; the two after it add nothing.
    player.transform().localPosition = {10, 0, 0};
    w.FixedSteps(3);
    EXPECT_EQ(LogOf(player).count("exit:Squat"), 1);
    EXPECT_EQ(LogOf(player).count("stay:Squat"), 4);
    EXPECT_EQ(w.engine().system<Physics>().triggerEntersOf(player), 1u);
}

TEST(WorldTriggers, TheTriggersObjectHearsTheBodyToo) {
    World w("kw-world-triggers-other");
    BoxCollider& volume = w.Volume("Water", {0, 1, 0}, true, "Water");
    // A log on the volume's own object, beside the one Body gives the player, shows that each side
    // is told about the other.
    auto& heard = volume.gameObject().AddComponent<ContactLog>();
    w.Body("Player", {0, 0, 0});
    w.FixedSteps(2);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"enter:Player", "stay:Player"}));
}

TEST(WorldTriggers, NothingAtTimeScaleZero) {
    World w("kw-world-triggers-paused");
    w.engine().time().timeScale = 0;
    w.Volume("Bicep", {0, 1, 0}, true, "bicep");
    GameObject& player = w.Body("Player", {0, 0, 0});
    player.AddComponent<Walker>().velocity = {1, 0, 0};

    // Driven by time rather than by FixedSteps, which waits for its step counter to advance and
    // would run on to its frame limit if no step came.
    w.driver().Seconds(2);
    EXPECT_TRUE(LogOf(player).calls.empty());
    EXPECT_EQ(player.transform().position(), glm::vec3(0, 0, 0));

    w.engine().time().timeScale = 1;
    w.FixedSteps(1);
    // A single Enter without a Stay shows that the two paused seconds were not saved up and run as
    // extra steps.
    EXPECT_EQ(LogOf(player).calls, std::vector<std::string>{"enter:Bicep"});
}

// A contact whose trigger goes away ends without an Exit, however it goes.
TEST(WorldTriggers, ATriggerThatGoesEndsItsContactSilently) {
    struct Case {
        const char* how;
        // A plain function pointer, which works because the lambdas below capture nothing.
        void (*end)(Engine&, BoxCollider&);
    };
    const Case cases[] = {
        {"destroyed", [](Engine& e, BoxCollider& c) { e.Destroy(c.gameObject()); }},
        {"collider disabled", [](Engine&, BoxCollider& c) { c.setEnabled(false); }},
        {"object deactivated", [](Engine&, BoxCollider& c) { c.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w("kw-world-triggers-gone");
        BoxCollider& table = w.Volume("Table", {0, 1, 0}, true, "table");
        GameObject& player = w.Body("Player", {0, 0, 0});
        w.FixedSteps(2);
        c.end(w.engine(), table);
        // Taken after the trigger has gone, so it catches calls made by later steps. The check for
        // an Exit covers the whole log, including calls made while the trigger was being removed.
        const size_t before = LogOf(player).calls.size();
        w.FixedSteps(3);
        EXPECT_EQ(LogOf(player).calls.size(), before);
        EXPECT_EQ(LogOf(player).count("exit:Table"), 0);
    }
}

// Destroying the volume from its own Enter call (the table) gives no Stay on a
// later step of the same frame or after.
struct DestroysOnEnter : Component {
    // Runs inside the player's own Enter call, where other is the volume's collider, so the volume
    // is destroyed while contacts are still being reported.
    void OnTriggerEnter(Collider& other) override { engine().Destroy(other.gameObject()); }
};

TEST(WorldTriggers, DestroyedFromEnterIsNeverStayedIn) {
    World w("kw-world-triggers-table");
    w.engine().time().fixedDeltaTime = 0.005f;  // several steps in one frame
    w.Volume("Table", {0, 1, 0}, true, "table");
    GameObject& player = w.Body("Player", {0, 0, 0});
    player.AddComponent<DestroysOnEnter>();
    // At 60 frames a second each frame holds about three steps of 0.005 s, so further steps follow
    // the Enter before the frame ends.
    w.driver().Frames(3);
    EXPECT_EQ(LogOf(player).calls, std::vector<std::string>{"enter:Table"});
    EXPECT_EQ(w.engine().Find("Table"), nullptr);
}

TEST(WorldBodies, ASolidWallStopsTheCapsuleATriggerDoesNot) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        World w("kw-world-wall");
        w.Volume("Wall", {3, 1.5f, 0}, trigger).size = {1, 3, 10};  // faces at x = 2.5 and 3.5
        GameObject& player = w.Body("Player", {0, 0, 0});
        player.AddComponent<Walker>().velocity = {5, 0, 0};
        w.FixedSteps(100);  // 10 m of walking
        const glm::vec3 p = player.transform().position();
        if (trigger) {
            // The body passes both faces: it is clear of the volume from x = 3.5 + 0.5 = 4 on,
            // hence one Enter and one Exit.
            EXPECT_NEAR(p.x, 10.0f, 1e-3f);
            EXPECT_EQ(LogOf(player).count("enter:Wall"), 1);
            EXPECT_EQ(LogOf(player).count("exit:Wall"), 1);
        } else {
            EXPECT_NEAR(p.x, 2.0f, 1e-2f);  // the capsule's side rests on the face
            EXPECT_TRUE(LogOf(player).calls.empty());
        }
        // Being stopped must not lift the body or slide it sideways.
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    }
}

TEST(WorldBodies, AFloorUnderfootDoesNotHoldTheBodyBack) {
    World w("kw-world-floor");
    w.Volume("Floor", {0, -0.5f, 0}, false).size = {100, 1, 100};  // top at y = 0
    GameObject& player = w.Body("Player", {0, -0.05f, 0});          // feet a little in it
    player.AddComponent<Walker>().velocity = {0, 0, 2};
    // One second at 2 m/s is 2 m. The 0.05 m overlap with the floor must neither take anything
    // from that nor raise the body, so its height is checked too.
    w.FixedSteps(50);
    EXPECT_NEAR(player.transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(player.transform().position().y, -0.05f, 1e-6f);
}

// Code may put a body where a solid stands (a pose copied from a volume): once
// free to move it steps out, across the floor, without a move of its own; a
// kinematic one is left where code keeps it.
TEST(WorldBodies, ABodyLeftInsideASolidIsPushedOutAtRest) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "free");
        World w("kw-world-depenetrate");
        w.Volume("Desk", {0, 0.4f, 1}, false).size = {2, 0.8f, 1};  // near face at z = 0.5
        GameObject& player = w.Body("Player", {0, 0, 0.3f});         // its front 0.3 m into the desk
        player.GetComponent<Rigidbody>()->isKinematic = kinematic;
        // There is no Walker here, so any movement comes from the push alone. The free body goes
        // back 0.3 m, until its front at z = 0.5 meets the desk's face.
        w.FixedSteps(3);
        const glm::vec3 p = player.transform().position();
        EXPECT_NEAR(p.z, kinematic ? 0.3f : 0.0f, 1e-2f);
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        // The way out is level: the body must not be lifted on top of the 0.8 m desk.
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST(WorldBodies, WalkingIntoAWallAtAnAngleSlidesAlongIt) {
    World w("kw-world-slide");
    // At 40 m long, the wall has no end within reach, so the body cannot slip round it.
    w.Volume("Wall", {3, 1.5f, 0}, false).size = {1, 3, 40};
    GameObject& player = w.Body("Player", {0, 0, 0});
    player.AddComponent<Walker>().velocity = {3, 0, 3};
    w.FixedSteps(50);  // 3 m forward and 3 m right
    const glm::vec3 p = player.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-2f);
    EXPECT_NEAR(p.z, 3.0f, 1e-2f);  // the motion along the wall is kept
}

TEST(WorldBodies, RoundSolidsAndTurnedBoxesBlockToo) {
    struct Case {
        const char* what;
        void (*place)(World&);
        float stopX;
    };
    // The body walks straight at each centre, so the stop is the solid's nearest point less the
    // body's 0.5 m radius: 4 - 1 - 0.5 = 2.5 for the ball and 4 - 0.5 - 0.5 = 3 for the post.
    const Case cases[] = {
        {"sphere of radius 1 at x = 4", [](World& w) { w.Volume<SphereCollider>("Ball", {4, 1, 0}, false).radius = 1; }, 2.5f},
        {"upright capsule of radius 0.5 at x = 4",
         [](World& w) { w.Volume<CapsuleCollider>("Post", {4, 1, 0}, false); }, 3.0f},
        {"box turned 45 degrees, corner at x = 3",
         [](World& w) {
             // Turned by 45 degrees, a box 2 m wide reaches sqrt(2) from its centre, so this
             // offset puts the corner at x = 3.
             BoxCollider& box = w.Volume("Crate", {3 + std::sqrt(2.0f), 1, 0}, false);
             box.size = {2, 2, 2};
             box.transform().setEulerAngles({0, 45, 0});
         },
         2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w("kw-world-round");
        c.place(w);
        GameObject& player = w.Body("Player", {0, 0, 0});
        player.AddComponent<Walker>().velocity = {2, 0, 0};
        // Two seconds at 2 m/s would take an unhindered body to x = 4, beyond all three stops.
        w.FixedSteps(100);
        EXPECT_NEAR(player.transform().position().x, c.stopX, 2e-2f);
    }
}

TEST(WorldBodies, ATriggerMadeSolidDuringPlayBlocksFromThenOn) {
    World w("kw-world-switch");
    BoxCollider& pool = w.Volume("PoolWall", {3, 1.5f, 0}, true, "Water");
    pool.size = {1, 3, 10};
    GameObject& player = w.Body("Player", {0, 0, 0});
    auto& walker = player.AddComponent<Walker>();
    walker.velocity = {5, 0, 0};
    w.FixedSteps(60);  // walks through it to x = 6
    // The way back only tests the far face if the body really got past the volume, so the test
    // ends here if it did not.
    ASSERT_NEAR(player.transform().position().x, 6.0f, 1e-3f);
    EXPECT_EQ(LogOf(player).count("enter:PoolWall"), 1);

    pool.isTrigger = false;
    walker.velocity = {-5, 0, 0};
    w.FixedSteps(60);
    // The far face is at x = 3.5, and the body's radius is added on this side: 3.5 + 0.5 = 4.
    EXPECT_NEAR(player.transform().position().x, 4.0f, 1e-2f);  // stopped at the far face
    // Meeting the volume again as a solid gives no second Enter.
    EXPECT_EQ(LogOf(player).count("enter:PoolWall"), 1);
}

TEST(WorldBodies, AKinematicBodyIgnoresMoveRequestsButKeepsItsContacts) {
    World w("kw-world-kinematic");
    w.Volume("Punch", {0, 1, 0}, true, "punch");
    GameObject& player = w.Body("Player", {0, 0, 0});
    player.GetComponent<Rigidbody>()->isKinematic = true;
    player.AddComponent<Walker>().velocity = {5, 0, 0};
    w.FixedSteps(10);
    EXPECT_EQ(player.transform().position(), glm::vec3(0, 0, 0));
    // The first of the ten steps gives the Enter, which leaves nine for Stay.
    EXPECT_EQ(LogOf(player).count("stay:Punch"), 9);

    player.transform().localPosition = {0.2f, 0, 0};  // moved by code
    w.FixedSteps(1);
    // Being kinematic blocks requested moves only: a position written by code stays, and the step
    // neither undoes it nor adds the Walker's 0.1 m.
    EXPECT_EQ(player.transform().position(), glm::vec3(0.2f, 0, 0));
}

// Which shapes touch: a capsule or sphere body against each kind of trigger.
TEST(WorldTriggers, OverlapByShape) {
    struct Case {
        const char* what;
        // Chooses a sphere centred 1 m up in place of the player's usual capsule.
        bool sphereBody;
        void (*place)(World&);
        bool touches;
    };
    // Each pair sits close to the limit. The grazing box starts at 2.45 - 0.5 = 1.95 m, under the
    // 2 m head, while the one above starts at 2.1 m. The sphere trigger is 0.95 m away with radii
    // adding up to 1 m. The capsule at z = 1.4 reaches in to 0.4 when lying, within the body's
    // 0.5, but only to 0.9 when upright.
    const Case cases[] = {
        {"box face 0.05 m inside the capsule's side", false,
         [](World& w) { w.Volume("V", {0.85f, 1, 0}, true).size = {0.8f, 1, 1}; }, true},
        {"box face 0.6 m from the capsule's axis", false,
         [](World& w) { w.Volume("V", {1.1f, 1, 0}, true).size = {1, 1, 1}; }, false},
        {"box above the head", false, [](World& w) { w.Volume("V", {0, 2.6f, 0}, true).size = {1, 1, 1}; }, false},
        {"box grazing the head", false, [](World& w) { w.Volume("V", {0, 2.45f, 0}, true).size = {1, 1, 1}; }, true},
        {"turned box: its axis-aligned bounds would touch, the box does not", false,
         [](World& w) { w.Volume("V", {0.8f, 1, 0.8f}, true).transform().setEulerAngles({0, 45, 0}); }, false},
        {"turned box a little nearer", false,
         [](World& w) { w.Volume("V", {0.65f, 1, 0.65f}, true).transform().setEulerAngles({0, 45, 0}); }, true},
        {"sphere trigger just within reach", false,
         [](World& w) { w.Volume<SphereCollider>("V", {0.95f, 1, 0}, true).radius = 0.5f; }, true},
        {"capsule trigger lying along z reaches the body", false,
         [](World& w) { w.Volume<CapsuleCollider>("V", {0, 1, 1.4f}, true).vertical = false; }, true},
        {"the same capsule upright does not", false,
         [](World& w) { w.Volume<CapsuleCollider>("V", {0, 1, 1.4f}, true); }, false},
        {"sphere body inside a big box", true, [](World& w) { w.Volume("V", {0, 0, 0}, true).size = {5, 5, 5}; }, true},
        {"sphere body vs a scaled sphere", true,
         [](World& w) {
             auto& s = w.Volume<SphereCollider>("V", {1.9f, 1, 0}, true);
             // The scale must enlarge the radius: 1.5 + 0.5 = 2 m covers the 1.9 m between the
             // centres, where the unscaled 0.5 + 0.5 = 1 m would not.
             s.transform().localScale = glm::vec3(3);  // radius 1.5
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w("kw-world-overlap");
        c.place(w);
        GameObject& player = w.Body("Player", {0, 0, 0});
        if (c.sphereBody) {
            // The capsule is switched off first; left on, it could make the contact itself and
            // hide a fault in the sphere test.
            player.GetComponent<CapsuleCollider>()->setEnabled(false);
            player.AddComponent<SphereCollider>().center = {0, 1, 0};
        }
        w.FixedSteps(1);
        // One step is enough, since a body that starts in overlap gets its Enter on the first one.
        EXPECT_EQ(w.engine().system<Physics>().triggerEntersOf(player), c.touches ? 1u : 0u);
    }
}

TEST(WorldTriggers, EntersAreCountedPerBody) {
    World w("kw-world-count");
    w.Volume("A", {2, 1, 0}, true).size = {0.5f, 2, 2};
    w.Volume("B", {4, 1, 0}, true).size = {0.5f, 2, 2};
    GameObject& player = w.Body("Player", {0, 0, 0});
    // Stands 20 m off to the side, away from both volumes, to show that the player's count is not
    // shared.
    GameObject& bystander = w.Body("Bystander", {0, 0, 20});
    player.AddComponent<Walker>().velocity = {5, 0, 0};
    Physics& physics = w.engine().system<Physics>();
    // At 0.1 m a step, 20 steps reach x = 2, the middle of A, while B is still out of reach: its
    // near face is at 3.75 and the body's front at 2.5.
    w.FixedSteps(20);  // x = 2: inside A
    EXPECT_EQ(physics.triggerEntersOf(player), 1u);
    w.FixedSteps(40);  // past B
    // The count is a running total: leaving A and B does not lower it.
    EXPECT_EQ(physics.triggerEntersOf(player), 2u);
    EXPECT_EQ(physics.triggerEntersOf(bystander), 0u);
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

// Creates everything in the scene it is handed, because the World's own builders use whichever
// scene is active.
void StationScene(Scene& s) {
    GameObject& squat = s.CreateObject("Squat");
    squat.setTag("squat");
    squat.transform().localPosition = {0, 1, 0};
    squat.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& player = s.CreateObject("Player");
    player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    player.AddComponent<Rigidbody>();
    player.AddComponent<ContactLog>();
}

// The same player without the volume. Its log is a new component, so it starts empty and any entry
// must come from this scene.
void EmptyRoom(Scene& s) {
    GameObject& player = s.CreateObject("Player");
    player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    player.AddComponent<Rigidbody>();
    player.AddComponent<ContactLog>();
}

// Colliders built by a scene's builder take part once it has loaded, and leave
// with it: the next scene's body standing on the same spot touches nothing.
TEST(WorldTriggers, VolumesComeAndGoWithTheirScene) {
    World w("kw-world-scenes");
    w.engine().RegisterScene("station", StationScene);
    w.engine().RegisterScene("room", EmptyRoom);
    w.engine().LoadSceneNow("station");
    // The World's step counter belongs to the first scene, which the load above replaces, so
    // FixedSteps must not be used from here on; frames are run directly.
    HeadlessDriver& drive = w.driver();
    drive.Frames(6);  // 0.1 s: five fixed steps
    GameObject* player = w.engine().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(LogOf(*player).count("enter:Squat"), 1);
    // Five steps would give four Stays; asking for three leaves room for one step falling outside
    // the 0.1 s.
    EXPECT_GE(LogOf(*player).count("stay:Squat"), 3);

    w.engine().LoadScene("room");
    // LoadScene is given a frame of its own to take effect before the six frames that are tested.
    drive.Frames(1);
    drive.Frames(6);
    // Looked up again because the earlier pointer refers to the player of the scene that has gone.
    player = w.engine().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(LogOf(*player).calls.empty());
}

}  // namespace
}  // namespace kw::test
