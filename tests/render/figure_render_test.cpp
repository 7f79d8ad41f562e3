#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "desktop/FrameRenderer.h"
#include "menus/Characters.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "RenderFixture.h"

namespace kw::test {
namespace {

constexpr glm::ivec2 kView{160, 240};

// One of the shop's characters alone, seen from `eyeZ` on its facing axis
// (+z is its front), framed head to foot.
class FigureRender : public RenderFixture {
protected:
    void TearDown() override {
        renderer_.reset();
        RenderFixture::TearDown();
    }
    Picture Draw(const HumanoidLook& look, float eyeZ, glm::vec3 lookAt = {0, 0.95f, 0}) {
        Build(kView, [&](Scene& s) {
            s.CreateObject("figure").AddComponent<Humanoid>().look = look;
            GameObject& eye = s.CreateObject("camera");
            eye.transform().localPosition = {0, lookAt.y, eyeZ};
            eye.transform().LookAt(lookAt);
            eye.AddComponent<Camera>().isMain = true;
        });
        if (!renderer_) renderer_ = std::make_unique<FrameRenderer>(engine().log());
        return DrawFrameOffscreen(*renderer_, engine(), kView);
    }
    std::unique_ptr<FrameRenderer> renderer_;
};

// Lit eye whites: light and nearly grey, unlike skin, hair or the sky.
bool EyeWhite(Rgb c) { return std::min({c.r, c.g, c.b}) > 140 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30; }
bool Dark(Rgb c) { return c.r < 45 && c.g < 45 && c.b < 45; }

// Close on the head from the front every face shows its eyes (whites and dark
// irises); from behind there is no eye white to see.
TEST_F(FigureRender, EveryCharacterShowsAFaceFromTheFrontOnly) {
    for (const Character& character : Characters()) {
        const float head = 1.7f * character.look.height;
        const Picture front = Draw(character.look, 0.9f, {0, head, 0});
        const int whites = CountPixels(front, 0, 0, kView.x, kView.y, EyeWhite);
        const int darks = CountPixels(front, 0, 0, kView.x, kView.y, Dark);
        EXPECT_GT(whites, 20) << character.values.name << ": eye whites";
        EXPECT_GT(darks, 20) << character.values.name << ": irises and brows";
        const Picture back = Draw(character.look, -0.9f, {0, head, 0});
        EXPECT_LT(CountPixels(back, 0, 0, kView.x, kView.y, EyeWhite), 3) << character.values.name << " from behind";
    }
}

// Seen whole from the front, no two characters cover nearly the same pixels in nearly the same colours.
TEST_F(FigureRender, TheFiveCharactersDifferFromTheFront) {
    std::vector<Picture> shots;
    for (const Character& character : Characters()) shots.push_back(Draw(character.look, 3.2f));
    const Rgb sky = PixelAt(shots.front(), 0, kView.y - 1);
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b) {
            int figure = 0, differing = 0;
            for (int y = 0; y < kView.y; ++y)
                for (int x = 0; x < kView.x; ++x) {
                    const Rgb pa = PixelAt(shots[a], x, y), pb = PixelAt(shots[b], x, y);
                    if (Near(pa, sky, 6) && Near(pb, sky, 6)) continue;
                    ++figure;
                    differing += !Near(pa, pb, 40);
                }
            EXPECT_GT(differing, figure / 3) << Characters()[a].values.name << " and " << Characters()[b].values.name;
        }
}

}  // namespace
}  // namespace kw::test
