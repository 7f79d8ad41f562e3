/*
 * Draws small canvas scenes into an offscreen 640×360 target and checks the pixels read back, from
 * button tints and glyph ink to fill bars, sprites, turned widgets and the caret. Each test builds
 * a scene with the Make and Build helpers, then calls Draw, which clears the target, renders the
 * canvas and returns a Picture to sample. Draw does not step the engine, so a test that needs
 * input handled or time to pass calls Frame itself first. Expected positions follow from the
 * layout: a 1280×720 reference, halved, with y counted up from the bottom.
 */
#include <epoxy/gl.h>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

#include "desktop/CanvasRenderer.h"
#include "desktop/FontLocator.h"
#include "desktop/GlyphAtlas.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "RenderFixture.h"

namespace kw::test {
namespace {

constexpr glm::ivec2 kHalfScreen{640, 360};  // half the reference size: canvas units are 0.5 px
constexpr Rgb kBackground{10, 10, 10};

class CanvasRender : public RenderFixture {
protected:
    // The base fixture goes first, because the GL objects need a current context and nothing here
    // makes one. If no font is found or the atlas fails to open, GoogleTest skips the test body
    // but still runs TearDown, where resetting an empty pointer does nothing.
    void SetUp() override {
        RenderFixture::SetUp();
        const auto face = FindChineseFont("开始游戏");
        ASSERT_TRUE(face) << "no installed font covers Chinese";
        std::string error;
        atlas_ = GlyphAtlas::Open(*face, error);
        ASSERT_TRUE(atlas_) << error;
        renderer_ = std::make_unique<CanvasRenderer>(atlas_.get());
        target_ = std::make_unique<GlRenderTarget>(kHalfScreen);
    }
    // The GL objects are let go while the base fixture is still up; left to the members'
    // destructors, they would outlive its TearDown.
    void TearDown() override {
        renderer_.reset();
        target_.reset();
        RenderFixture::TearDown();
    }

    Picture Draw() {
        target_->Bind();
        glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer_->Draw(engine(), kHalfScreen);
        Picture p;
        ReadPixels(kHalfScreen, p);
        return p;
    }

    // The renderer is given a plain pointer to this atlas. Members are destroyed in reverse order,
    // so the atlas, declared first, goes last of the three.
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<CanvasRenderer> renderer_;
    std::unique_ptr<GlRenderTarget> target_;
};

GameObject& MakeCanvas(Scene& scene) {
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    return root;
}

// A widget centred at `centre` (canvas units from the canvas's lower-left) of `size`.
GameObject& MakeWidget(Scene& scene, GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size) {
    // With both anchors at the parent's lower-left corner, sizeDelta is the full size and the
    // anchored position is an offset from that corner. A centre of {640, 360} with size {400, 120}
    // covers units 440..840 by 300..420, or pixels 220..420 by 150..210.
    GameObject& o = scene.CreateObject(std::move(name), parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0);
    rect.sizeDelta = size;
    rect.setAnchoredPosition(centre);
    return o;
}

// Anchors spread from corner to corner with a zero sizeDelta give the label its parent's
// rectangle, so centred text sits in the middle of the button or panel. The object is named
// "Text", and the relabelling test finds it by that name.
Text& MakeLabel(Scene& scene, GameObject& parent, std::string text, int fontSize, Color32 color) {
    GameObject& o = scene.CreateObject("Text", parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = glm::vec2(0);
    rect.anchorMax = glm::vec2(1);
    rect.sizeDelta = glm::vec2(0);
    auto& label = o.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

bool Whitish(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// The background (10, 10, 10) passes this test too, so ink can be counted only where a light panel
// lies behind it.
bool Darkish(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }

// The button spans pixels (220..420, 150..210) on the 640×360 screen.
void BuildButton(Scene& scene, const std::string& label) {
    GameObject& canvas = MakeCanvas(scene);
    GameObject& button = MakeWidget(scene, canvas, "PlayButton_OnClick", {640, 360}, {400, 120});
    auto& image = button.AddComponent<Image>();
    image.color = {30, 60, 200, 255};
    button.AddComponent<Button>().targetGraphic = &image;
    MakeLabel(scene, button, label, 48, Color32::White());
}

TEST_F(CanvasRender, ButtonLabelInksInsideItsRectAndNowhereElse) {
    Build(kHalfScreen, [](Scene& s) { BuildButton(s, "PLAY"); });
    const Picture p = Draw();
    // The limit of 150 only tells ink from no ink. The strict check is the next one: equal counts
    // for the button and for the whole screen leave no white pixel outside.
    EXPECT_GT(CountPixels(p, 220, 150, 420, 210, Whitish), 150) << "the label's glyphs";
    EXPECT_EQ(CountPixels(p, 0, 0, 640, 360, Whitish), CountPixels(p, 220, 150, 420, 210, Whitish));
    // The button's own colour fills the rest of its rectangle, and only it.
    EXPECT_TRUE(Near(PixelAt(p, 225, 155), {30, 60, 200}, 2));
    // Five pixels left of the button's edge at x 220; the sample before it is five pixels inside.
    EXPECT_TRUE(Near(PixelAt(p, 215, 155), kBackground, 2));
}

TEST_F(CanvasRender, ButtonShowsPressedAndDisabledLooks) {
    struct Case {
        const char* state;
        Rgb expected;  // the panel at a corner: image colour × state tint over the background
    };
    // Pressed tint 200/255; disabled tint 200/255 at half opacity over the background.
    const Case cases[] = {{"normal", {30, 60, 200}}, {"pressed", {24, 47, 157}}, {"disabled", {17, 28, 83}}};
    // Pressed: 30 × 200/255 ≈ 24, 60 gives 47 and 200 gives 157. Disabled mixes those half and
    // half with the background's 10: (24 + 10) / 2 = 17, (47 + 10) / 2 ≈ 28, (157 + 10) / 2 ≈ 83.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Build(kHalfScreen, [](Scene& s) { BuildButton(s, ""); });
        auto* button = engine().Find("PlayButton_OnClick")->GetComponent<Button>();
        const std::string state = c.state;
        if (state == "pressed") {
            // This is the centre of the screen in pixels and also of the button. The queued press
            // takes effect in the next Frame, and as no Up follows, the button is still held when
            // it is drawn.
            engine().input().QueuePointer({PointerEvent::Kind::Down, 0, {320, 180}});
            engine().Frame(1.0f / 60.0f);
            ASSERT_TRUE(button->isPressed());
        }
        if (state == "disabled") button->interactable = false;
        EXPECT_TRUE(Near(PixelAt(Draw(), 225, 155), c.expected, 3));
    }
}

// A big black character on a white panel in the middle of the screen.
void BuildCharacter(Scene& scene, const std::string& text) {
    // In pixels the panel covers 220..420 by 130..230, exactly what PanelInk scans, so the two
    // have to change together.
    GameObject& panel = MakeWidget(scene, MakeCanvas(scene), "panel", {640, 360}, {400, 200});
    panel.AddComponent<Image>().color = Color32::White();
    MakeLabel(scene, panel, text, 120, Color32::Black());
}

// Which pixels of the panel BuildCharacter made are inked.
std::vector<bool> PanelInk(const Picture& p) {
    std::vector<bool> ink;
    // The scan goes row by row and gives 200 × 100 = 20,000 entries, so an index means the same
    // pixel in each result. Reaching past the white panel would count the dark background as ink.
    for (int y = 130; y < 230; ++y)
        for (int x = 220; x < 420; ++x) ink.push_back(Darkish(PixelAt(p, x, y)));
    return ink;
}

// The loop runs over a's length, so b must be at least as long; PanelInk's results are all one
// size.
size_t Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST_F(CanvasRender, ChineseLabelDrawsRealGlyphsNotBoxes) {
    // Missing glyphs would all be the same box: different characters must ink differently.
    auto inkOf = [&](const std::string& text) {
        Build(kHalfScreen, [text](Scene& s) { BuildCharacter(s, text); });
        return PanelInk(Draw());
    };
    const std::vector<bool> zhong = inkOf("中"), guo = inkOf("国"), kai = inkOf("开");
    auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    // Ink has to be there at all: one blank result would still differ from a drawn one, and the
    // comparisons below would not notice it.
    for (const auto* ink : {&zhong, &guo, &kai}) EXPECT_GT(count(*ink), 300);
    EXPECT_GT(Differing(zhong, guo), 300u);
    EXPECT_GT(Differing(guo, kai), 300u);
    EXPECT_GT(Differing(zhong, kai), 300u);
}

TEST_F(CanvasRender, AGlyphTheFirstFileLacksDrawsOnceTheFullerFileIsThere) {
    // The browser's case: a first font without the character, the whole one arriving later.
    const auto whole = FindChineseFont("中文");
    ASSERT_TRUE(whole);
    const testing::TempFolder folder("kw-fuller-font");
    // The atlas is told this path before a file exists there; the copy further down makes it
    // appear.
    const std::filesystem::path fuller = folder.path() / "whole-font";
    std::string error;
    atlas_ = GlyphAtlas::Open(FontFace{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "DejaVu Sans",
                                       fuller.string(), whole->index},
                              error);
    ASSERT_TRUE(atlas_) << error;
    // The old renderer was made for the atlas just replaced, so a new one is needed before the
    // next Draw.
    renderer_ = std::make_unique<CanvasRenderer>(atlas_.get());
    Build(kHalfScreen, [](Scene& s) { BuildCharacter(s, "中"); });
    const std::vector<bool> before = PanelInk(Draw());
    EXPECT_EQ(PanelInk(Draw()), before) << "nothing changes while the fuller file is not there";

    // Atlas and renderer stay the same across the copy and are told nothing, so the next Draw
    // shows whether they find the file themselves.
    std::filesystem::copy_file(whole->file, fuller);
    const std::vector<bool> after = PanelInk(Draw());

    atlas_ = GlyphAtlas::Open(*whole, error);
    ASSERT_TRUE(atlas_) << error;
    renderer_ = std::make_unique<CanvasRenderer>(atlas_.get());
    const std::vector<bool> reference = PanelInk(Draw());
    EXPECT_GT(Differing(before, reference), 300u) << "the first font cannot draw the character";
    EXPECT_EQ(Differing(after, reference), 0u) << "drawn as the whole font draws it";
}

TEST_F(CanvasRender, UnchangedLabelIsNotRasterisedAgain) {
    Build(kHalfScreen, [](Scene& s) { BuildButton(s, "开始 PLAY"); });
    Draw();
    const size_t afterFirst = atlas_->rasterisedCount();
    EXPECT_GT(afterFirst, 0u);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(atlas_->rasterisedCount(), afterFirst);
    // Only "!" is new. The other characters keep their size and are already in the atlas, so the
    // running total rises by exactly one.
    engine().Find("Text")->GetComponent<Text>()->text = "开始 PLAY!";
    Draw();
    EXPECT_EQ(atlas_->rasterisedCount(), afterFirst + 1) << "only the new character";
}

TEST_F(CanvasRender, HorizontalFillAndSpriteShowTheirShare) {
    Build(kHalfScreen, [](Scene& s) {
        GameObject& canvas = MakeCanvas(s);
        // A fill bar in the lower half, a red|green sprite in the upper half.
        auto& bar = MakeWidget(s, canvas, "bar", {640, 180}, {1000, 100}).AddComponent<Image>();
        bar.color = {0, 200, 0, 255};
        bar.fillMethod = FillMethod::Horizontal;
        // The bar's 1000 units are 500 px, so a quarter is 125 px and ends at 70 + 125 = 195. The
        // samples at 190 and 200 stand on either side of that edge.
        bar.setFillAmount(0.25f);
        auto picture = std::make_shared<Picture>();
        picture->width = 2;
        picture->height = 1;
        // Three bytes a pixel, left to right: red, then blue.
        picture->pixels = {255, 0, 0, 0, 0, 255};
        auto& sprite = MakeWidget(s, canvas, "sprite", {640, 540}, {1000, 100}).AddComponent<Image>();
        sprite.sprite.picture = picture;
    });
    const Picture p = Draw();
    // The bar spans x 70..570 px; a quarter is 70..195.
    EXPECT_TRUE(Near(PixelAt(p, 100, 90), {0, 200, 0}, 2));
    EXPECT_TRUE(Near(PixelAt(p, 190, 90), {0, 200, 0}, 2));
    EXPECT_TRUE(Near(PixelAt(p, 200, 90), kBackground, 2));
    EXPECT_TRUE(Near(PixelAt(p, 500, 90), kBackground, 2));
    const Rgb left = PixelAt(p, 100, 270), right = PixelAt(p, 540, 270);
    EXPECT_TRUE(left.r > 200 && left.b < 60) << left.r << "," << left.g << "," << left.b;
    EXPECT_TRUE(right.b > 200 && right.r < 60) << right.r << "," << right.g << "," << right.b;
}

// A picture too big for one frame's upload (a selfie) goes up a band of rows a
// frame and shows once whole, each band in its own rows.
TEST_F(CanvasRender, ABigPictureShowsWholeOnceItsBandsAreUp) {
    Build(kHalfScreen, [](Scene& s) {
        GameObject& canvas = MakeCanvas(s);
        auto picture = std::make_shared<Picture>();
        picture->width = picture->height = 1000;  // 3 MB: two bands, the second from row 699
        picture->pixels.resize(size_t(1000) * 1000 * 3);
        // The colour changes at row 699, where the second band starts, so a band written to the
        // wrong rows would show the wrong colour. At 3000 bytes a row, 699 rows are 2,097,000
        // bytes; one more row would pass 2 MiB (2,097,152).
        for (int y = 0; y < 1000; ++y) {
            const std::array<std::uint8_t, 3> rgb = y < 300 ? std::array<std::uint8_t, 3>{0, 255, 0}
                                                     : y < 699 ? std::array<std::uint8_t, 3>{255, 0, 0}
                                                               : std::array<std::uint8_t, 3>{0, 0, 255};
            for (int x = 0; x < 1000; ++x) std::copy(rgb.begin(), rgb.end(), picture->pixels.begin() + (size_t(y) * 1000 + x) * 3);
        }
        MakeWidget(s, canvas, "selfie", {640, 360}, {600, 600}).AddComponent<Image>().sprite.picture = picture;
    });
    // The widget is 300 px square about (320, 180): y 30..330.
    EXPECT_TRUE(Near(PixelAt(Draw(), 320, 180), kBackground, 2)) << "its storage taken, nothing uploaded";
    EXPECT_TRUE(Near(PixelAt(Draw(), 320, 180), kBackground, 2)) << "not shown half uploaded";
    // The third draw brings up the last band and shows the picture at once: one draw for the
    // storage, then one for each band.
    const Picture p = Draw();
    // The 300 px show 1000 rows, so y 180 falls near row 500, in the red. The other two samples
    // lie a tenth in from the ends, near rows 100 and 900.
    const Rgb middle = PixelAt(p, 320, 180), low = PixelAt(p, 320, 60), high = PixelAt(p, 320, 300);
    EXPECT_TRUE(Near(middle, {255, 0, 0}, 2)) << middle.r << "," << middle.g << "," << middle.b;
    // Green at one end and blue at the other, whichever way up rows go.
    const bool greenLow = Near(low, {0, 255, 0}, 2) && Near(high, {0, 0, 255}, 2);
    const bool greenHigh = Near(high, {0, 255, 0}, 2) && Near(low, {0, 0, 255}, 2);
    EXPECT_TRUE(greenLow || greenHigh) << low.r << "," << low.g << "," << low.b << " / " << high.r << "," << high.g << ","
                                       << high.b;
}

TEST_F(CanvasRender, TurnedWidgetIsDrawnTurnedAboutItsPivot) {
    // A red|blue bar 200×40 px at the screen's centre (320, 180).
    struct Case {
        const char* name;
        glm::vec3 eulerAngles;
        glm::ivec2 redAt, blueAt, backgroundAt;
    };
    const Case cases[] = {
        {"quarter turn in the screen's plane", {0, 0, 90}, {320, 100}, {320, 260}, {400, 180}},
        {"half turn about the vertical mirrors it", {0, 180, 0}, {400, 180}, {240, 180}, {320, 250}},
    };
    // Unturned, red is the left half of the bar and blue the right. Turning by 90 goes
    // counterclockwise, so the left end swings to the bottom: red at y 100, blue at y 260, and
    // (400, 180), which the unturned bar would cover, is bare. The half turn swaps left and right,
    // and so also needs a widget seen from behind to be drawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kHalfScreen, [&c](Scene& s) {
            auto picture = std::make_shared<Picture>();
            picture->width = 2;
            picture->height = 1;
            picture->pixels = {255, 0, 0, 0, 0, 255};
            GameObject& bar = MakeWidget(s, MakeCanvas(s), "arrow", {640, 360}, {400, 80});
            bar.transform().setLocalEulerAngles(c.eulerAngles);
            bar.AddComponent<Image>().sprite.picture = picture;
        });
        const Picture p = Draw();
        const Rgb red = PixelAt(p, c.redAt.x, c.redAt.y), blue = PixelAt(p, c.blueAt.x, c.blueAt.y);
        EXPECT_TRUE(red.r > 200 && red.b < 60) << red.r << "," << red.g << "," << red.b;
        EXPECT_TRUE(blue.b > 200 && blue.r < 60) << blue.r << "," << blue.g << "," << blue.b;
        EXPECT_TRUE(Near(PixelAt(p, c.backgroundAt.x, c.backgroundAt.y), kBackground, 2));
    }
}

TEST_F(CanvasRender, FocusedInputFieldShowsCaretAfterItsText) {
    Build(kHalfScreen, [](Scene& s) {
        GameObject& field = MakeWidget(s, MakeCanvas(s), "nameField", {640, 360}, {600, 100});
        field.AddComponent<Image>().color = Color32::White();
        auto& input = field.AddComponent<InputField>();
        Text& label = MakeLabel(s, field, "", 40, Color32::Black());
        label.alignment = TextAnchor::MiddleLeft;
        input.textComponent = &label;
    });
    ASSERT_TRUE(TypeInto(engine(), "nameField", "Ab"));
    engine().Frame(1.0f / 60.0f);
    const Picture caretOn = Draw();
    // 36 frames of 1/60 s are 0.6 s, past the half second but well short of a whole one.
    for (int i = 0; i < 36; ++i) engine().Frame(1.0f / 60.0f);  // the caret blinks off after half a second
    const Picture caretOff = Draw();

    int inkEnd = -1, caretBegin = -1, caretEnd = -1;
    for (int x = 170; x < 470; ++x) {  // the field, 300 px wide
        // The text's right edge is taken from the picture without the caret, which could otherwise
        // count as ink itself. Columns go left to right, so the last inked one stays.
        if (CountPixels(caretOff, x, 160, x + 1, 200, Darkish) > 0) inkEnd = x;
        bool differs = false;
        // With tolerance 0 the slightest change counts. The two pictures differ by the blink, so
        // the columns that changed are the caret's.
        for (int y = 160; y < 200 && !differs; ++y) differs = !Near(PixelAt(caretOn, x, y), PixelAt(caretOff, x, y), 0);
        if (differs) {
            if (caretBegin < 0) caretBegin = x;
            caretEnd = x;
        }
    }
    ASSERT_GE(inkEnd, 0) << "the typed text is shown";
    ASSERT_GE(caretBegin, 0) << "a caret while focused";
    EXPECT_GT(caretBegin, inkEnd) << "right of the text";
    EXPECT_LT(caretBegin, inkEnd + 12);
    EXPECT_LE(caretEnd - caretBegin, 4) << "a thin bar";
}

}  // namespace
}  // namespace kw::test
