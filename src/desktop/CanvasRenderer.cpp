/*
 * Draws the engine's canvases through one batch of quads, frame by frame. Draw is the way in: it
 * starts the batch, walks the canvases and their object trees through DrawObject, puts the focus
 * ring over them and ends the batch. Label layouts and picture textures are kept between frames,
 * keyed by address and stamped with the frame that last used them, and Draw finishes by dropping
 * the stale ones. The constructor, Draw and the destructor make GL calls, so the same context, or
 * one sharing its textures, has to be current for them.
 */
#include "desktop/CanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "desktop/GlyphAtlas.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Joystick.h"
#include "engine/Picture.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiSystem.h"

namespace kw {
namespace {

// Two seconds at 60 frames a second. An entry last used in frame 100 survives frame 220 and goes
// in frame 221, when its age is 121.
constexpr long kForgetAfterFrames = 120;

// A picture bigger than this (a selfie, 6 MB at full HD) goes up to the GPU in
// bands of this size, one a frame after the frame that makes its storage, and
// shows once whole: at once, its upload took a frame's whole budget on the
// software renderer.
constexpr size_t kPictureBandBytes = 2 * 1024 * 1024;

glm::vec4 ToVec4(Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

// Gives null for a missing or a disabled component. It does not look at whether the object is
// active: DrawObject has checked that before it asks.
template <class T>
T* Live(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Part of the test for reusing a layout in LayoutFor. A TextBox field that affects layout and is
// not compared here would leave old layouts on the screen. The comparison is exact, so a label
// that moves at all is laid out afresh.
bool SameBox(const TextBox& a, const TextBox& b) {
    return a.min == b.min && a.max == b.max && a.pixelSize == b.pixelSize && a.h == b.h && a.v == b.v &&
           a.wrap == b.wrap && a.smallestPixelSize == b.smallestPixelSize;
}

// The state tint of the control whose target graphic `image` is: a control on
// the same object (whose image is its graphic unless it names another), or on
// the parent naming it.
Color32 StateTint(const GameObject& object, const Image* image) {
    // A control here that names some other graphic does not tint this image, and the search goes
    // on to the parent.
    if (auto* own = Live<Selectable>(object); own && (own->targetGraphic == image || !own->targetGraphic))
        return own->currentTint();
    // One level up and no further. Here the graphic must be named: a parent control without a
    // target graphic tints nothing but an image on its own object.
    if (const Transform* parent = object.transform().parent())
        if (auto* control = Live<Selectable>(parent->gameObject()); control && control->targetGraphic == image)
            return control->currentTint();
    return Color32::White();
}

// A soft-edged white disc, for the joystick and slider handles.
Picture DiscPicture() {
    constexpr int side = 64;
    Picture p;
    p.width = p.height = side;
    p.channels = 4;
    p.pixels.resize(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distances are taken from pixel centres, hence the halves. Alpha falls from 1 to 0
            // over the last pixel of the radius: at x 32, y 63 the distance is about 31.5, which
            // gives an alpha byte of 126.
            const float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f);
            const float alpha = std::clamp(side / 2.0f - d, 0.0f, 1.0f);
            std::uint8_t* px = &p.pixels[(size_t(y) * side + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return p;
}

// A turned widget's map on the screen: its local rotation seen along the view axis
// (the screen-plane part, so a half turn about the vertical mirrors it), about its
// pivot. Nothing for a widget that is not turned.
std::optional<glm::mat3> TurnAboutPivot(const GameObject& object, const UiRect& rect) {
    const glm::quat& rotation = object.transform().localRotation;
    // An exact comparison with the identity, so that unturned widgets skip the matrix work.
    if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return std::nullopt;
    const auto* layout = object.GetComponent<RectTransform>();
    // The pivot is a fraction of the rectangle, (0, 0) being its min corner. A widget without a
    // RectTransform turns about its centre.
    const glm::vec2 pivot = rect.min + rect.size() * (layout ? layout->pivot : glm::vec2(0.5f));
    const glm::mat3 turn = glm::mat3_cast(rotation);
    glm::mat3 map(1.0f);
    map[0] = {turn[0].x, turn[0].y, 0.0f};
    map[1] = {turn[1].x, turn[1].y, 0.0f};
    // The translation that keeps the pivot where it is. For a half turn about the vertical with
    // the pivot at x 100, map[0] is (-1, 0), the translation is 100 + 100 = 200, and a point at x
    // 130 lands at 70.
    map[2] = {pivot - glm::vec2(map * glm::vec3(pivot, 0.0f)), 1.0f};
    return map;
}

}  // namespace

CanvasRenderer::CanvasRenderer(GlyphAtlas* atlas) : atlas_(atlas), batch_(atlas) {
    discTexture_ = UploadPictureTexture(DiscPicture());
}

CanvasRenderer::~CanvasRenderer() {
    for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &discTexture_);
}

// The frame count goes up first because the caches stamp their entries with it. The backdrop comes
// before the canvases so that it lies behind them; 0 means none.
void CanvasRenderer::Draw(Engine& engine, glm::ivec2 viewport, const glm::mat2& clipTurn, unsigned backdrop) {
    ++frame_;
    if (atlas_) atlas_->TakeFullerFace();
    textScale_ = engine.textScale();
    // The caret shows in the first half of each second: at 12.3 s it is drawn, at 12.7 s it is
    // not.
    caretVisible_ = std::fmod(engine.time().unscaledTime, 1.0) < 0.5;
    batch_.Begin(viewport, clipTurn);
    if (backdrop) batch_.Backdrop({0, 0}, glm::vec2(viewport), backdrop);
    for (Canvas* canvas : Canvas::InDrawOrder(engine))
        DrawObject(engine, canvas->gameObject(), canvas->ScaleFactor(engine.screenSize()));
    // Drawn last, over all canvases. DrawObject has put the batch's transform back by now, so no
    // widget's turn carries over to the ring.
    DrawFocusRing(engine);
    batch_.End();
    lastDrawCalls_ = batch_.drawCalls();
    ForgetUnused();
}

// Paints one object, then its children over it. An inactive object hides its whole subtree, while
// one without a screen rectangle paints nothing itself but still has its children drawn. `scale`
// is the canvas's factor, handed down unchanged.
void CanvasRenderer::DrawObject(Engine& engine, GameObject& object, float scale) {
    if (!object.activeInHierarchy()) return;
    const std::optional<UiRect> found = ScreenRectOf(object, engine.screenSize());
    const glm::mat3 outer = batch_.transform();  // put back once the children are drawn
    if (found) {
        const UiRect& rect = *found;
        // The widget's own turn applies first, then those of its parents. It stays set while the
        // children are drawn, so they turn with it.
        if (const std::optional<glm::mat3> turn = TurnAboutPivot(object, rect)) batch_.SetTransform(outer * *turn);
        if (Image* image = Live<Image>(object)) {
            const glm::vec4 color = ToVec4(image->color * StateTint(object, image));
            // The fill cuts the quad and the texture range by the same share, so a sprite is
            // cropped, not squeezed: at 0.25 a 200-pixel image shows the left quarter of its
            // picture in 50 pixels.
            const float fill = image->fillMethod == FillMethod::Horizontal ? image->fillAmount() : 1.0f;
            const glm::vec2 max(rect.min.x + rect.size().x * fill, rect.max.y);
            if (fill > 0 && color.a > 0) {  // fully clear images (hit areas) cost no fill
                if (image->hasSprite()) {
                    // Texture 0 means the picture is still going up in bands, and the image is
                    // left out for this frame.
                    if (const unsigned texture = TextureFor(image->sprite.picture))
                        batch_.Textured(rect.min, max, {0, 0}, {fill, 1}, texture, color);
                } else
                    batch_.Solid(rect.min, max, color);
            }
            // The control under the resting mouse lights up.
            if (const auto* control = Live<Selectable>(object); control && control->isHovered() && !control->isPressed())
                batch_.Solid(rect.min, rect.max, glm::vec4(1, 1, 1, 0.22f));
        }
        if (Toggle* toggle = Live<Toggle>(object)) {
            // A tick box at the toggle's left end; the ink shows when it is on.
            const float side = std::min(rect.size().x, rect.size().y) * 0.7f;
            // In a 200×40 toggle the box is 28 pixels square and starts 5.6 pixels from the left,
            // and the ink fills its middle 14 pixels.
            const glm::vec2 boxMin(rect.min.x + side * 0.2f, rect.center().y - side * 0.5f);
            const glm::vec4 tint = ToVec4(toggle->currentTint());
            batch_.Solid(boxMin, boxMin + side, glm::vec4(0.2f, 0.2f, 0.2f, 1) * tint);
            batch_.Solid(boxMin + side * 0.1f, boxMin + side * 0.9f, glm::vec4(1) * tint);
            if (toggle->isOn()) batch_.Solid(boxMin + side * 0.25f, boxMin + side * 0.75f, glm::vec4(0.1f, 0.6f, 0.2f, 1) * tint);
        }
        if (Slider* slider = Live<Slider>(object)) {
            const float t = slider->normalizedValue();
            const float thickness = rect.size().y * 0.3f;
            const glm::vec2 trackMin(rect.min.x, rect.center().y - thickness * 0.5f);
            const glm::vec2 trackMax(rect.max.x, rect.center().y + thickness * 0.5f);
            // The handle's centre travels the full width, so at either end half of the disc
            // reaches beyond the rectangle.
            const float handleX = rect.min.x + rect.size().x * t;
            batch_.Solid(trackMin, trackMax, glm::vec4(0.25f, 0.25f, 0.25f, 0.9f));
            batch_.Solid(trackMin, {handleX, trackMax.y}, glm::vec4(0.2f, 0.65f, 0.95f, 1));
            Disc({handleX, rect.center().y}, rect.size().y * 0.5f, ToVec4(slider->currentTint()));
        }
        if (Joystick* stick = Live<Joystick>(object)) {
            const float radius = std::min(rect.size().x, rect.size().y) * 0.5f;
            Disc(rect.center(), radius, glm::vec4(1, 1, 1, 0.35f));
            // The rectangle is in screen pixels already; the handle's offset is in canvas units
            // and needs the scale.
            Disc(rect.center() + stick->handleOffset() * scale, radius * 0.4f, glm::vec4(1, 1, 1, 0.85f));
        }
        if (Text* text = Live<Text>(object)) DrawLabel(*text, rect, scale);
        if (InputField* field = Live<InputField>(object); field && caretVisible_ && field->isFocused()) {
            // The place for a field with no label to measure by: a bar 20 units high, centred,
            // near the left edge.
            glm::vec2 at(rect.min.x + 4.0f, rect.center().y - 10.0f * scale);
            float height = 20.0f * scale;
            if (const Text* label = field->textComponent; label && label->gameObject().activeInHierarchy()) {
                if (auto labelRect = ScreenRectOf(label->gameObject(), engine.screenSize())) {
                    // Built from the same box as in DrawLabel, so both share one cached layout.
                    // With different boxes they would replace each other's entry and lay the text
                    // out twice a frame.
                    const TextLayoutResult& layout = LayoutFor(*label, LabelBox(*label, *labelRect, scale, textScale_));
                    height = layout.lineHeight;
                    at = {layout.caret.x + 1.0f, layout.caret.y - layout.lineHeight * 0.2f};
                }
            }
            batch_.Solid(at, at + glm::vec2(std::max(2.0f, scale * 2.0f), height), glm::vec4(0.1f, 0.1f, 0.1f, 1));
        }
    }
    // Children are drawn in order, each over the ones before.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DrawObject(engine, child->gameObject(), scale);
    batch_.SetTransform(outer);
}

// A thick light frame with a dark edge either side, round the focused control:
// its shape tells it apart on any colour.
void CanvasRenderer::DrawFocusRing(Engine& engine) {
    const UiSystem& ui = engine.system<UiSystem>();
    const Selectable* focus = ui.selected();
    if (!ui.focusRingShown() || !focus || !focus->gameObject().activeInHierarchy()) return;
    const std::optional<UiRect> rect = ScreenRectOf(focus->gameObject(), engine.screenSize());
    const Canvas* canvas = Canvas::RootOf(focus->gameObject());
    if (!rect || !canvas) return;
    const float scale = canvas->ScaleFactor(engine.screenSize());
    // The floors keep the ring visible on small screens: at scale 0.25 the width would be 1.5 and
    // the gap 1, and they become 3 and 2.
    const float width = std::max(3.0f, 6.0f * scale), gap = std::max(2.0f, 4.0f * scale);
    // The dark frame goes first and the light one over its middle. At scale 1 the dark one spans 1
    // to 13 pixels outside the control and the light one 4 to 10, which leaves 3 dark pixels on
    // either side.
    Frame({rect->min - gap - width * 1.5f, rect->max + gap + width * 1.5f}, width * 2.0f, glm::vec4(0.05f, 0.05f, 0.1f, 0.9f));
    Frame({rect->min - gap - width, rect->max + gap + width}, width, glm::vec4(1.0f, 0.85f, 0.2f, 1));
}

// The side bars stop short of the top and bottom ones, so no corner is painted twice; with a
// translucent colour the overlap would show as darker squares.
void CanvasRenderer::Frame(const UiRect& outer, float width, glm::vec4 color) {
    batch_.Solid(outer.min, {outer.max.x, outer.min.y + width}, color);
    batch_.Solid({outer.min.x, outer.max.y - width}, outer.max, color);
    batch_.Solid({outer.min.x, outer.min.y + width}, {outer.min.x + width, outer.max.y - width}, color);
    batch_.Solid({outer.max.x - width, outer.min.y + width}, {outer.max.x, outer.max.y - width}, color);
}

void CanvasRenderer::DrawLabel(const Text& text, const UiRect& rect, float scale) {
    if (!atlas_ || text.text.empty()) return;
    const TextLayoutResult& layout = LayoutFor(text, LabelBox(text, rect, scale, textScale_));
    const glm::vec4 color = ToVec4(text.color);
    for (const GlyphQuad& q : layout.quads) batch_.Glyph(q.min, q.max, q.atlasOrigin, q.atlasSize, color);
}

// Lays the text out again when the string, the box or the atlas generation has changed. Colour is
// no part of the test, as DrawLabel applies it when it draws. A new Text at a freed one's address
// is caught by the same comparison.
const TextLayoutResult& CanvasRenderer::LayoutFor(const Text& text, const TextBox& box) {
    CachedLabel& cached = labels_[&text];
    cached.lastFrame = frame_;
    if (cached.generation == atlas_->generation() && cached.text == text.text && SameBox(cached.box, box))
        return cached.layout;
    cached.layout = LayOutText(*atlas_, text.text, box);
    cached.text = text.text;
    cached.box = box;
    // Read after the layout: should LayOutText itself move the generation on, the older number
    // would force another layout next time.
    cached.generation = atlas_->generation();
    return cached.layout;
}

// Returns the texture once the whole picture is in it, and 0 until then, so callers must be ready
// to draw nothing.
unsigned CanvasRenderer::TextureFor(const std::shared_ptr<const Picture>& picture) {
    Texture& texture = textures_[picture.get()];
    texture.lastFrame = frame_;
    // The key is a bare address, which a new picture can take over from a freed one. The weak
    // pointer tells them apart without keeping the picture alive.
    if (!texture.id || texture.picture.lock() != picture) {
        if (texture.id) glDeleteTextures(1, &texture.id);
        texture.picture = picture;
        if (picture->pixels.size() <= kPictureBandBytes) {
            texture.id = UploadPictureTexture(*picture);
            texture.rowsUploaded = picture->height;
            return texture.id;
        }
        // Its storage alone is a frame's share (the software renderer zero-fills it): the bands follow.
        texture.id = NewPictureTexture(*picture);
        texture.rowsUploaded = 0;
        return 0;
    }
    if (texture.rowsUploaded < picture->height) {
        // At least one row, or a row longer than a band would never go up. A 1920×1080 picture of
        // 3 channels has rows of 5760 bytes, so a band is 364 rows and the bands are 364, 364 and
        // 352: storage on the first call, the picture on the fourth.
        const int band = std::max<int>(1, static_cast<int>(kPictureBandBytes / picture->rowBytes()));
        const int rows = std::min(band, picture->height - texture.rowsUploaded);
        UploadPictureRows(texture.id, *picture, texture.rowsUploaded, rows);
        texture.rowsUploaded += rows;
        if (texture.rowsUploaded < picture->height) return 0;
    }
    return texture.id;
}

// The texture is white, so `color` alone sets the disc's colour and opacity.
void CanvasRenderer::Disc(glm::vec2 centre, float radius, glm::vec4 color) {
    batch_.Textured(centre - radius, centre + radius, {0, 0}, {1, 1}, discTexture_, color);
}

// The keys may point at labels and pictures that are long gone; they are compared as addresses and
// not followed.
void CanvasRenderer::ForgetUnused() {
    for (auto it = labels_.begin(); it != labels_.end();)
        it = frame_ - it->second.lastFrame > kForgetAfterFrames ? labels_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kForgetAfterFrames) {
            // The entry holds the texture's id, so the texture has to be deleted before the entry
            // is erased.
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kw
