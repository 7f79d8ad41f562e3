/*
 * Drives a player through a joystick, the input component and the third-person controller, and
 * checks where the body ends up, which way it faces and what the animator is told. Each Gym is a
 * fresh world with that chain wired together; a test holds the stick, runs fixed steps and reads
 * the results. At 0.02 s a step and 2 m/s, a full stick moves the player 0.04 m per step, and the
 * expected distances follow from that.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Joystick.h"
#include "engine/ThirdPersonController.h"
#include "world_fixture.h"

namespace kw::test {
namespace {

// Declares the parameters with their starting values. It is filled while still mutable, then
// handed out as const.
std::shared_ptr<const AnimatorController> Locomotion() {
    auto c = std::make_shared<AnimatorController>();
    c->floats = {{"InputVertical", 0.0f}};
    c->bools = {{"squat", false}};
    return c;
}

// The references point at objects owned by the scene in w, so w comes first and must outlive them.
// The player is created before the components that are added to it.
struct Gym {
    World w;
    GameObject& player;
    Joystick& stick;
    ThirdPersonInput& input;
    ThirdPersonController& controller;
    Animator& animator;

    explicit Gym(const char* name)
        : w(name),
          player(w.Body("Player", {0, 0, 0})),
          stick(w.scene().CreateObject("joyStick").AddComponent<Joystick>()),
          input(player.AddComponent<ThirdPersonInput>()),
          controller(player.AddComponent<ThirdPersonController>()),
          animator(player.AddComponent<Animator>()) {
        input.joystick = &stick;
        controller.walkSpeed = 2;
        animator.setController(Locomotion());
    }
    glm::vec3 at() const { return player.transform().position(); }
};

TEST(WorldController, AClosedMovementGateHoldsThePlayerWhateverTheJoystickSays) {
    for (glm::vec2 axes : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(-1, -1), glm::vec2(0.3f, 0)}) {
        SCOPED_TRACE(::testing::Message() << "stick " << axes.x << "," << axes.y);
        Gym g("kw-world-gate");
        g.input.moveCheck = false;
        g.stick.Hold(axes);
        g.w.FixedSteps(25);
        // Exact equality on purpose: a closed gate must allow no drift at all, nor any turn.
        EXPECT_EQ(g.at(), glm::vec3(0, 0, 0));
        EXPECT_EQ(g.input.horizontal(), 0.0f);
        EXPECT_EQ(g.input.vertical(), 0.0f);
        EXPECT_EQ(g.animator.GetFloat("InputVertical"), 0.0f);
        EXPECT_EQ(g.player.transform().eulerAngles(), glm::vec3(0, 0, 0));

        g.input.moveCheck = true;  // released: the same stick walks again
        g.w.FixedSteps(25);
        // The weakest stick in the list is 0.3, so the limits of 0.2 sit just under what it should
        // give.
        EXPECT_GT(glm::length(g.at()), 0.2f);
        EXPECT_GT(g.animator.GetFloat("InputVertical"), 0.2f);
    }
}

// Forward on the stick is where the camera looks, across the floor; right is
// the camera's right. Half a second at 2 m/s is 1 m.
TEST(WorldController, WalksRelativeToTheCamera) {
    struct Case {
        const char* what;
        glm::vec3 cameraEuler;  // the camera's angles; NaN: no camera at all
        glm::vec2 stick;
        // Where the player stands after 1 m of walking. Being one unit long, it is also the
        // direction the player should face.
        glm::vec3 expected;
    };
    const float none = std::nanf("");
    const Case cases[] = {
        {"no camera: world axes, forward", {none, 0, 0}, {0, 1}, {0, 0, 1}},
        {"no camera: world axes, right", {none, 0, 0}, {1, 0}, {1, 0, 0}},
        {"camera facing +z, tilted down", {30, 0, 0}, {0, 1}, {0, 0, 1}},
        {"camera facing +x: forward", {20, 90, 0}, {0, 1}, {1, 0, 0}},
        {"camera facing +x: right is -z", {20, 90, 0}, {1, 0}, {0, 0, -1}},
        {"camera facing -z: back", {0, 180, 0}, {0, -1}, {0, 0, 1}},
        {"camera straight down: its up is forward", {90, 0, 0}, {0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gym g("kw-world-camera-relative");
        // NaN never compares equal, even to itself, so only isnan can recognise the cases without
        // a camera.
        if (!std::isnan(c.cameraEuler.x)) {
            GameObject& cam = g.w.scene().CreateObject("Main Camera");
            cam.setTag("MainCamera");
            cam.AddComponent<Camera>();
            cam.transform().localPosition = {0, 3, -4};
            cam.transform().setEulerAngles(c.cameraEuler);
        }
        g.stick.Hold(c.stick);
        g.w.FixedSteps(25);
        EXPECT_NEAR(g.at().x, c.expected.x, 1e-3f);
        // A camera tilted down must not push the player into the floor or slow it: only the level
        // part of its direction counts.
        EXPECT_NEAR(g.at().y, 0.0f, 1e-6f);
        EXPECT_NEAR(g.at().z, c.expected.z, 1e-3f);
        // The player has turned to face the way it walks.
        const glm::vec3 facing = g.player.transform().forward();
        EXPECT_NEAR(facing.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(facing.z, c.expected.z, 1e-3f);
    }
}

TEST(WorldController, TheCameraFieldWinsOverTheMainCamera) {
    Gym g("kw-world-camera-field");
    GameObject& main = g.w.scene().CreateObject("Main Camera");
    main.AddComponent<Camera>().isMain = true;  // faces +z
    GameObject& follow = g.w.scene().CreateObject("Follow");
    follow.transform().setEulerAngles({0, -90, 0});  // faces -x
    // A plain transform is enough: this object has no Camera component. Had the main camera won,
    // the player would end at z = 1 instead of x = -1.
    g.controller.cameraTransform = &follow.transform();
    g.stick.Hold({0, 1});
    g.w.FixedSteps(25);
    EXPECT_NEAR(g.at().x, -1.0f, 1e-3f);
    EXPECT_NEAR(g.at().z, 0.0f, 1e-3f);
}

TEST(WorldController, InputVerticalFollowsTheStrengthOfTheInput) {
    struct Case {
        glm::vec2 stick;
        float expected;
    };
    // The strength is the stick's length, capped at 1: (-0.6, 0.8) has length 1, and (1, 1) has
    // 1.41 and is cut to 1. One step must be enough, so the value is not eased in.
    for (const Case& c : {Case{{0, 0}, 0.0f}, Case{{0, 0.5f}, 0.5f}, Case{{-0.6f, 0.8f}, 1.0f}, Case{{1, 1}, 1.0f}}) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.stick.x << "," << c.stick.y);
        Gym g("kw-world-inputvertical");
        g.stick.Hold(c.stick);
        g.w.FixedSteps(1);
        EXPECT_NEAR(g.animator.GetFloat("InputVertical"), c.expected, 1e-6f);
    }
}

TEST(WorldController, AKinematicBodyStandsButTheAnimatorStillHearsTheInput) {
    Gym g("kw-world-controller-kinematic");
    g.player.GetComponent<Rigidbody>()->isKinematic = true;
    g.stick.Hold({0, 1});
    g.w.FixedSteps(25);
    EXPECT_EQ(g.at(), glm::vec3(0, 0, 0));
    // The animator is told the strength of the input, not the speed the body reached.
    EXPECT_EQ(g.animator.GetFloat("InputVertical"), 1.0f);
}

TEST(WorldController, ReCentringTheJoystickStopsThePlayer) {
    Gym g("kw-world-recentre");
    g.stick.Hold({1, 0});
    g.w.FixedSteps(10);
    const glm::vec3 stopped = g.at();
    // Ten steps should give 0.4 m. Without this check, a player that never moved would pass the
    // comparison below.
    ASSERT_GT(stopped.x, 0.3f);
    g.stick.ReCenter(g.stick.restPosition);
    g.w.FixedSteps(10);
    // Exact again: the body must not coast once the stick is back at rest.
    EXPECT_EQ(g.at(), stopped);
    EXPECT_EQ(g.input.horizontal(), 0.0f);
    EXPECT_EQ(g.animator.GetFloat("InputVertical"), 0.0f);
}

TEST(WorldController, AWallStopsTheWalkingPlayer) {
    Gym g("kw-world-controller-wall");
    g.w.Volume("Wall", {0, 1.5f, 3}, false).size = {10, 3, 1};  // near face at z = 2.5
    g.stick.Hold({0, 1});
    // Three seconds would carry a free player 6 m, well past the wall. Its radius of 0.5 m stops
    // it at 2.5 - 0.5 = 2.
    g.w.FixedSteps(150);
    EXPECT_NEAR(g.at().z, 2.0f, 1e-2f);
}

}  // namespace
}  // namespace kw::test
