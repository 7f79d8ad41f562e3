#include <gtest/gtest.h>

#include "desktop/FrameRenderer.h"
#include "desktop/GlRenderTarget.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/ScreenTurn.h"
#include "RenderFixture.h"

namespace kw::test {
namespace {

constexpr glm::ivec2 kLogical{320, 180};
constexpr Rgb kPanel{250, 220, 0};

// A camera looking at a red box over a green floor, and a yellow panel on the
// canvas's left half, from 20 to 120 px across and 40 to 140 up.
void BuildBoxAndPanel(Scene& s) {
    const auto mesh = [&s](const char* name, MeshShape shape, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
        GameObject& o = s.CreateObject(name);
        o.transform().localPosition = at;
        o.transform().localScale = scale;
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.shape = shape;
        renderer.color = color;
    };
    mesh("floor", MeshShape::Plane, {0, 0, 10}, {3, 1, 3}, {0.3f, 0.7f, 0.3f, 1});
    mesh("box", MeshShape::Box, {1.5f, 0.5f, 5}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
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

class TurnedFrame : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer_ = std::make_unique<FrameRenderer>(engine().log());
    }
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    Picture Draw(const ScreenTurn& turn, float renderScale) {
        GlRenderTarget target(turn.window());
        target.Bind();
        renderer_->DrawFrame(engine(), turn, renderScale);
        Picture p;
        ReadPixels(turn.window(), p);
        return p;
    }
    std::unique_ptr<FrameRenderer> renderer_;
};

// Upright or turned onto a portrait window, at full resolution or with the scene at
// half, the box and the panel show where the turn puts the laid-out picture; the panel,
// drawn at full resolution over any scaled scene, keeps its sharp edge.
TEST_F(TurnedFrame, SceneAndCanvasShowWhereTheTurnPutsThem) {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenTurn turn = ScreenTurn::ForWindow(c.window);
        ASSERT_EQ(turn.logicalSize(), kLogical);
        const Picture p = Draw(turn, c.renderScale);
        const auto at = [&](glm::vec2 logical) {
            const glm::ivec2 px(turn.ToWindow(logical));
            return PixelAt(p, std::min(px.x, p.width - 1), std::min(px.y, p.height - 1));
        };
        EXPECT_TRUE(Reddish(at(glm::vec2(box)))) << "the box";
        EXPECT_FALSE(Reddish(at({320 - box.x, box.y}))) << "the box's mirror image across the picture";
        for (const glm::vec2 inside : {glm::vec2(21, 41), glm::vec2(70, 90), glm::vec2(118.5f, 138.5f)})
            EXPECT_TRUE(Near(at(inside), kPanel, 2)) << "the panel at " << inside.x << ", " << inside.y;
        EXPECT_FALSE(Near(at({19, 39}), kPanel, 40)) << "just outside the panel's corner";
    }
}

}  // namespace
}  // namespace kw::test
