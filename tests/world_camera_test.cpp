/*
 * Checks how a camera turns world points into viewport and screen coordinates, how its projection
 * maps depth, which camera counts as the main one, and how a render device fills a picture. Most
 * tests build a View, change its camera or engine, and read the answer back through the camera or
 * the device. Expected edge points are computed from the view's half-angle and aspect ratio, so
 * they hold only while the camera keeps its 60 degree view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/RenderDevice.h"
#include "world_fixture.h"

namespace kw::test {
namespace {

// A camera 1.6 m up at the origin looking along +z with a 60 degree vertical
// view on the engine's 1280 × 720 screen.
struct View {
    // Must stay ahead of the reference: members are initialised in this order, and the camera is
    // created inside this world's scene.
    World w;
    Camera& camera;
    explicit View(const char* name) : w(name), camera(w.scene().CreateObject("Main Camera").AddComponent<Camera>()) {
        camera.transform().localPosition = {0, 1.6f, 0};
    }
};

// Half the view's height 1 m ahead, about 0.577; times the aspect it is half the width, about
// 1.026.
const float kTanHalf = std::tan(glm::radians(30.0f));
const float kAspect = 1280.0f / 720.0f;

TEST(WorldCamera, ViewportPointsAtTheEdgesOfTheView) {
    struct Case {
        const char* what;
        glm::vec3 world;
        // x and y run from 0 to 1 across the picture and leave that range outside it; z is metres
        // along the view, negative behind the camera.
        glm::vec3 viewport;
    };
    // At 10 m the right edge is 10 * 0.577 * 1.778 = 10.26 m out. A point twice as far out lands
    // at 0.5 + 2 * 0.5 = 1.5, so results are not clamped.
    const float d = 10;
    const Case cases[] = {
        {"straight ahead", {0, 1.6f, d}, {0.5f, 0.5f, d}},
        {"at the right edge", {d * kTanHalf * kAspect, 1.6f, d}, {1, 0.5f, d}},
        {"at the left edge", {-d * kTanHalf * kAspect, 1.6f, d}, {0, 0.5f, d}},
        {"at the top edge", {0, 1.6f + d * kTanHalf, d}, {0.5f, 1, d}},
        {"at the bottom-left corner", {-d * kTanHalf * kAspect, 1.6f - d * kTanHalf, d}, {0, 0, d}},
        {"beyond the right edge", {2 * d * kTanHalf * kAspect, 1.6f, d}, {1.5f, 0.5f, d}},
        {"0.99 m in front", {0, 1.6f, 0.99f}, {0.5f, 0.5f, 0.99f}},
        {"behind", {0, 1.6f, -5}, {0.5f, 0.5f, -5}},
    };
    View v("kw-world-viewport");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 p = v.camera.WorldToViewportPoint(c.world);
        EXPECT_NEAR(p.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(p.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(p.z, c.viewport.z, 1e-4f);
    }
}

TEST(WorldCamera, ViewportFollowsTheCamerasTurnAndItsTargetSize) {
    View v("kw-world-viewport-turned");
    v.camera.transform().setEulerAngles({0, 90, 0});  // looking along +x; its right is -z
    const glm::vec3 ahead = v.camera.WorldToViewportPoint({10, 1.6f, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    const glm::vec3 right = v.camera.WorldToViewportPoint({10, 1.6f, -10 * kTanHalf * kAspect});
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);

    v.camera.targetSize = {500, 500};  // a square picture: the horizontal view narrows
    EXPECT_EQ(v.camera.aspect(), 1.0f);
    // 5.77 m to the right is now the edge; at 16:9 the same point would land at about 0.78.
    EXPECT_NEAR(v.camera.WorldToViewportPoint({10, 1.6f, -10 * kTanHalf}).x, 1.0f, 1e-4f);
}

TEST(WorldCamera, ScreenPointsArePixelsFromTheBottomLeft) {
    View v("kw-world-screen");
    const glm::vec3 centre = v.camera.WorldToScreenPoint({0, 1.6f, 4});
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 4.0f, 1e-5f);
    const glm::vec3 topRight = v.camera.WorldToScreenPoint({4 * kTanHalf * kAspect, 1.6f + 4 * kTanHalf, 4});
    EXPECT_NEAR(topRight.x, 1280.0f, 0.1f);
    EXPECT_NEAR(topRight.y, 720.0f, 0.1f);

    // This camera was given no target size, so its pixels must follow the engine's screen: half of
    // 800 is 400.
    v.w.engine().setScreenSize({800, 600});
    EXPECT_NEAR(v.camera.WorldToScreenPoint({0, 1.6f, 4}).x, 400.0f, 1e-2f);
}

TEST(WorldCamera, TheProjectionMapsNearAndFarToTheDepthRange) {
    View v("kw-world-projection");
    v.camera.nearClipPlane = 0.5f;
    v.camera.farClipPlane = 100;
    const glm::mat4 toClip = v.camera.projectionMatrix() * v.camera.viewMatrix();
    // After the divide by w, depth runs from -1 at the near plane to 1 at the far one, as in
    // OpenGL.
    for (auto [z, depth] : {std::pair{0.5f, -1.0f}, std::pair{100.0f, 1.0f}}) {
        const glm::vec4 clip = toClip * glm::vec4(0, 1.6f, z, 1);
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-4f);
    }
}

TEST(WorldCamera, TheMainCameraIsMarkedOrTagged) {
    World w("kw-world-main");
    EXPECT_EQ(Camera::main(w.engine()), nullptr);
    w.scene().CreateObject("Selfie").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w.engine()), nullptr);

    GameObject& tagged = w.scene().CreateObject("Main Camera");
    tagged.setTag("MainCamera");
    Camera& byTag = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w.engine()), &byTag);

    // With the tagged object inactive, the marked camera must be found. Which one wins while both
    // are active is not settled here.
    tagged.SetActive(false);
    Camera& marked = w.scene().CreateObject("Follow").AddComponent<Camera>();
    marked.isMain = true;
    EXPECT_EQ(Camera::main(w.engine()), &marked);
}

TEST(WorldRenderDevice, TheHeadlessDeviceGivesVariedBytesThatFollowTheView) {
    View v("kw-world-render");
    RenderDevice& device = v.w.engine().renderDevice();
    Picture first, again, moved;
    ASSERT_TRUE(device.RenderCamera(v.camera, 64, 48, first));
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 48);
    EXPECT_EQ(first.channels, 3);
    ASSERT_EQ(first.pixels.size(), 64u * 48u * 3u);
    // Finds the first neighbouring bytes that differ; reaching the end would mean a picture of one
    // flat value.
    EXPECT_NE(std::adjacent_find(first.pixels.begin(), first.pixels.end(), std::not_equal_to<>()), first.pixels.end());
    EXPECT_NE(first.row(0)[0], first.row(0)[3 * 63]);  // across a row
    EXPECT_NE(first.row(0)[1], first.row(47)[1]);      // between the bottom and the top

    ASSERT_TRUE(device.RenderCamera(v.camera, 64, 48, again));
    EXPECT_EQ(first.pixels, again.pixels);
    v.camera.transform().localPosition += glm::vec3(0.5f, 0, 0);
    ASSERT_TRUE(device.RenderCamera(v.camera, 64, 48, moved));
    EXPECT_NE(first.pixels, moved.pixels);

    Picture untouched;
    EXPECT_FALSE(device.RenderCamera(v.camera, 0, 48, untouched));
    EXPECT_TRUE(untouched.pixels.empty());
    // Only the three successful renders count; the call with zero width does not. The cast relies
    // on the engine's default device being the headless one.
    EXPECT_EQ(static_cast<HeadlessRenderDevice&>(device).renders(), 3);
}

TEST(WorldRenderDevice, AnotherDeviceCanBeSetAndUnset) {
    struct Counting : RenderDevice {
        int calls = 0;
        // Reports success without touching the picture, so an empty picture afterwards shows that
        // this device took the call.
        bool RenderCamera(const Camera&, int, int, Picture&) override { return ++calls > 0; }
    };
    View v("kw-world-render-seam");
    Counting counting;
    Picture p;
    v.w.engine().setRenderDevice(&counting);
    EXPECT_TRUE(v.w.engine().renderDevice().RenderCamera(v.camera, 8, 8, p));
    EXPECT_EQ(counting.calls, 1);
    EXPECT_TRUE(p.empty());
    // Null brings the default device back, which fills the picture and leaves the count at 1.
    v.w.engine().setRenderDevice(nullptr);
    EXPECT_TRUE(v.w.engine().renderDevice().RenderCamera(v.camera, 8, 8, p));
    EXPECT_EQ(counting.calls, 1);
    EXPECT_FALSE(p.empty());
}

}  // namespace
}  // namespace kw::test
