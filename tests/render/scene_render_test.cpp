#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <set>

#include "desktop/FrameRenderer.h"
#include "desktop/GlRenderDevice.h"
#include "desktop/HumanoidParts.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/ScreenTurn.h"
#include "RenderFixture.h"

namespace kw::test {
namespace {

constexpr glm::ivec2 kView{320, 180};
const glm::vec4 kFloor{0.3f, 0.7f, 0.3f, 1};
const glm::vec4 kBox{0.9f, 0.1f, 0.1f, 1};
const glm::vec4 kShirt{0.8f, 0.1f, 0.8f, 1};

GameObject& Mesh(Scene& s, const char* name, MeshShape shape, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                 bool translucent = false) {
    GameObject& o = s.CreateObject(name);
    o.transform().localPosition = at;
    o.transform().localScale = scale;
    auto& mesh = o.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.color = color;
    mesh.translucent = translucent;
    return o;
}

// A camera 1.5 m up at the origin looking down +z at a floor, a red box 5 m
// ahead, a character to its right and a pool of water to its left.
void BuildGym(Scene& s) {
    Mesh(s, "floor", MeshShape::Plane, {0, 0, 10}, {3, 1, 3}, kFloor);
    Mesh(s, "box", MeshShape::Box, {0, 0.5f, 5}, {1, 1, 1}, kBox);
    Mesh(s, "water", MeshShape::Box, {-2.5f, 0.05f, 6}, {2, 0.1f, 2}, {0.1f, 0.3f, 0.9f, 0.5f}, true);
    GameObject& player = s.CreateObject("player");
    player.transform().localPosition = {1.8f, 0, 5};
    player.AddComponent<Humanoid>().look.shirt = kShirt;
    GameObject& eye = s.CreateObject("camera");
    eye.transform().localPosition = {0, 1.5f, 0};
    eye.transform().LookAt({0, 0.5f, 5});
    eye.AddComponent<Camera>().isMain = true;
}

class SceneRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer_ = std::make_unique<FrameRenderer>(engine().log());
    }
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    Picture DrawToTarget(glm::ivec2 size) { return DrawFrameOffscreen(*renderer_, engine(), size); }
    // The frame as a window of `turn` shows it, into a target of the window's size.
    Picture DrawOnWindow(const ScreenTurn& turn, float renderScale) {
        GlRenderTarget target(turn.window());
        target.Bind();
        renderer_->DrawFrame(engine(), turn, renderScale);
        Picture p;
        ReadPixels(turn.window(), p);
        return p;
    }
    // The pixel where the main camera sees a world point.
    Rgb Seen(const Picture& p, glm::vec3 world) {
        const glm::vec3 s = Camera::main(engine())->WorldToScreenPoint(world);
        return PixelAt(p, static_cast<int>(s.x), static_cast<int>(s.y));
    }
    std::unique_ptr<FrameRenderer> renderer_;
};

TEST_F(SceneRender, CameraSeesFloorBoxCharacterAndWaterInTheirColours) {
    Build(kView, BuildGym);
    const Picture p = DrawToTarget(kView);
    struct Probe {
        const char* what;
        glm::vec3 world;
        std::function<bool(Rgb)> looks;
    };
    const Probe probes[] = {
        {"box", {0, 0.5f, 4.5f}, [](Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b && c.r > 90; }},
        {"floor", {1, 0, 3}, [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }},
        {"shirt", {1.8f, 1.3f, 5}, [](Rgb c) { return c.r > 2 * c.g && c.b > 2 * c.g; }},
        // Floor showing through blue water: more blue than the floor, still some green.
        {"water", {-2.5f, 0.1f, 6}, [](Rgb c) { return c.b > c.r + 30 && c.g > 60; }},
    };
    for (const Probe& probe : probes) {
        const Rgb c = Seen(p, probe.world);
        EXPECT_TRUE(probe.looks(c)) << probe.what << " seen as " << c.r << "," << c.g << "," << c.b;
    }
    const Rgb sky = PixelAt(p, 160, 175);
    EXPECT_TRUE(Near(sky, {158, 189, 219}, 2)) << "sky above the horizon";
}

TEST_F(SceneRender, CharacterCastsASoftShadowAtItsFeet) {
    Build(kView, BuildGym);
    const Picture p = DrawToTarget(kView);
    // Just in front of the feet (toward the camera) and the same spot mirrored far from anything.
    const Rgb shaded = Seen(p, {1.8f, 0, 4.8f});
    const Rgb open = Seen(p, {-1.0f, 0, 4.8f});
    EXPECT_LT(shaded.g, open.g * 0.92) << shaded.g << " vs " << open.g;
    EXPECT_GT(shaded.g, open.g * 0.5) << "soft, not black";
}

// Frames without a camera (the splash) draw the mesh pipelines once each, to
// have the renderer compile them early: a speck the player never sees.
TEST_F(SceneRender, FramesWithoutACameraWarmThePipelinesUpUnseen) {
    Build(kView, [](Scene&) {});
    const Picture first = DrawToTarget(kView);
    int warmed = 0;
    for (int frame = 0; frame < 6; ++frame) {
        const Picture later = DrawToTarget(kView);
        EXPECT_EQ(later.pixels, first.pixels) << "frame " << frame + 2;
        warmed += renderer_->lastMeshDrawCount() > 0;
    }
    EXPECT_GT(warmed, 0) << "the pipelines were drawn";
}

TEST_F(SceneRender, OffscreenCaptureHasTheAskedSizeAndAPicture) {
    Build({1280, 720}, BuildGym);
    GlRenderDevice device(engine(), *renderer_);
    engine().setRenderDevice(&device);
    GlRenderTarget other({8, 8});
    other.Bind();
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);

    Picture shot;
    ASSERT_TRUE(engine().renderDevice().RenderCamera(*Camera::main(engine()), 1920, 1080, shot));
    EXPECT_EQ(shot.width, 1920);
    EXPECT_EQ(shot.height, 1080);
    EXPECT_EQ(shot.channels, 3);
    ASSERT_EQ(shot.pixels.size(), 1920u * 1080u * 3u);
    std::set<int> colours;
    for (size_t i = 0; i < shot.pixels.size(); i += 3 * 97)
        colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "a picture, not one colour";
    // Rows come bottom-up: the floor is at the bottom, the sky at the top.
    EXPECT_TRUE(Near(PixelAt(shot, 960, 1075), {158, 189, 219}, 2));
    EXPECT_FALSE(Near(PixelAt(shot, 960, 5), {158, 189, 219}, 10));

    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before) << "the caller's framebuffer is bound again";
    EXPECT_FALSE(device.RenderCamera(*Camera::main(engine()), 0, 10, shot));
    engine().setRenderDevice(nullptr);
}

// Prepared a buffer a call (a frame each in play), the target gives the very
// capture an unprepared one gives, and the caller's framebuffer stays bound.
TEST_F(SceneRender, ACaptureTargetPreparedABufferACallCapturesTheSame) {
    Build({1280, 720}, BuildGym);
    const Camera& camera = *Camera::main(engine());
    Picture unprepared;
    ASSERT_TRUE(GlRenderDevice(engine(), *renderer_).RenderCamera(camera, 640, 360, unprepared));

    GlRenderDevice device(engine(), *renderer_);
    GlRenderTarget other({8, 8});
    other.Bind();
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    EXPECT_FALSE(device.PrepareTarget(640, 360)) << "the colour buffer alone";
    EXPECT_TRUE(device.PrepareTarget(640, 360)) << "then the depth buffer, and a clear";
    EXPECT_TRUE(device.PrepareTarget(640, 360)) << "nothing left to do";
    EXPECT_TRUE(device.PrepareTarget(0, 360)) << "no such target: nothing to prepare";
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);

    Picture prepared;
    ASSERT_TRUE(device.RenderCamera(camera, 640, 360, prepared));
    EXPECT_EQ(prepared.pixels, unprepared.pixels);
}

TEST(HumanoidParts, PoseCarriesTheLimbs) {
    auto highestPart = [](const Pose& pose) {
        std::vector<MeshDraw> parts;
        AppendHumanoid(glm::mat4(1.0f), pose, HumanoidLook{}, parts);
        float top = 0;
        for (const MeshDraw& d : parts) top = std::max(top, d.model[3].y);
        return top;
    };
    Pose raised;
    raised[Joint::UpperArmR] = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1));
    // At rest the hair is highest (1.75 m); a raised arm puts the forearm above it.
    EXPECT_NEAR(highestPart(Pose()), 1.75f, 0.05f);
    EXPECT_GT(highestPart(raised), 1.9f);
    Pose squat;
    squat.rootOffset = {0, -0.4f, 0};
    EXPECT_NEAR(highestPart(squat), 1.35f, 0.05f) << "the whole body follows the hips";
}

constexpr glm::ivec2 kLogical{320, 180};
constexpr Rgb kPanel{250, 220, 0};

// A camera looking at a red box and a pool of water held clear of a green floor (its
// bottom on the floor would fight it for depth, differently at each size), and a yellow
// panel on the canvas's left half, from 20 to 120 px across and 40 to 140 up.
void BuildBoxAndPanel(Scene& s) {
    Mesh(s, "floor", MeshShape::Plane, {0, 0, 10}, {3, 1, 3}, kFloor);
    Mesh(s, "box", MeshShape::Box, {1.5f, 0.5f, 5}, {1, 1, 1}, kBox);
    Mesh(s, "water", MeshShape::Box, {0.3f, 0.15f, 3.5f}, {1, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 0.5f}, true);
    GameObject& eye = s.CreateObject("camera");
    eye.transform().localPosition = {0, 1.5f, 0};
    eye.transform().LookAt({0, 0.5f, 5});
    eye.AddComponent<Camera>().isMain = true;
    GameObject& canvas = s.CreateObject("canvas");
    canvas.AddComponent<Canvas>().referenceResolution = glm::vec2(kLogical);
    GameObject& panel = s.CreateObject("panel", canvas);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0);
    rect.sizeDelta = {100, 100};
    rect.setAnchoredPosition({70, 90});
    panel.AddComponent<Image>().color = {kPanel.r, kPanel.g, kPanel.b, 255};
}

bool Reddish(Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b && c.r > 90; }

// Upright or turned onto a portrait window, at full resolution or with the scene at
// half, the box, the water and the panel show where the turn puts the laid-out picture;
// the water's colour is the same over a scaled scene (whose own alpha must not let the
// window's old pixels through), and the panel, drawn at full resolution, keeps its edge.
TEST_F(SceneRender, TurnedOrScaledTheSceneAndCanvasShowWhereTheTurnPutsThem) {
    const struct {
        const char* what;
        glm::ivec2 window;
        float renderScale;
    } cases[] = {
        {"upright", {320, 180}, 1.0f},
        {"upright, scene at half", {320, 180}, 0.5f},
        {"turned", {180, 320}, 1.0f},
        {"turned, scene at half", {180, 320}, 0.5f},
    };
    Build(kLogical, BuildBoxAndPanel);
    const glm::vec3 box = Camera::main(engine())->WorldToScreenPoint({1.5f, 0.5f, 4.5f});
    const glm::vec3 water = Camera::main(engine())->WorldToScreenPoint({0.3f, 0.2f, 3.5f});
    std::optional<Rgb> waterUpright;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenTurn turn = ScreenTurn::ForWindow(c.window);
        ASSERT_EQ(turn.logicalSize(), kLogical);
        const Picture p = DrawOnWindow(turn, c.renderScale);
        const auto at = [&](glm::vec2 logical) {
            const glm::ivec2 px(turn.ToWindow(logical));
            return PixelAt(p, std::min(px.x, p.width - 1), std::min(px.y, p.height - 1));
        };
        EXPECT_TRUE(Reddish(at(glm::vec2(box)))) << "the box";
        EXPECT_FALSE(Reddish(at({320 - box.x, box.y}))) << "the box's mirror image across the picture";
        const Rgb pool = at(glm::vec2(water));
        if (!waterUpright) waterUpright = pool;
        EXPECT_TRUE(pool.b > pool.r + 60 && Near(pool, *waterUpright, 12))
            << "the water: " << pool.r << ", " << pool.g << ", " << pool.b;
        for (const glm::vec2 inside : {glm::vec2(21, 41), glm::vec2(70, 90), glm::vec2(118.5f, 138.5f)})
            EXPECT_TRUE(Near(at(inside), kPanel, 2)) << "the panel at " << inside.x << ", " << inside.y;
        EXPECT_FALSE(Near(at({19, 39}), kPanel, 40)) << "just outside the panel's corner";
    }
}

}  // namespace
}  // namespace kw::test
