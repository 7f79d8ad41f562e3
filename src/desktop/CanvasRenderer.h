#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>

#include "desktop/TextLayout.h"
#include "desktop/UiBatch.h"
#include "engine/RectTransform.h"

namespace kw {

class Canvas;
class Engine;
class GameObject;
class GlyphAtlas;
class Text;
struct Picture;

// Draws every live canvas over the 3D picture, bottom-most canvas first and,
// within one, in hierarchy order (a parent under its children): images with
// their tint, state tint and horizontal fill, sprites, labels, and the looks
// of toggles, sliders, input fields (with a blinking caret while focused) and
// the joystick, a light veil over the control under the resting mouse, and the focus ring while the keyboard or pad moves the focus.
// A label's glyph quads are kept until its text, size or box
// changes, so an unchanged label costs no layout and no rasterising.
class CanvasRenderer {
public:
    explicit CanvasRenderer(GlyphAtlas* atlas);
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;
    ~CanvasRenderer();

    // `viewport` is the engine's screen size; `clipTurn` as UiBatch::Begin takes it. A
    // `backdrop` texture (the scene drawn smaller) is stretched over the whole screen first.
    void Draw(Engine& engine, glm::ivec2 viewport, const glm::mat2& clipTurn = glm::mat2(1.0f), unsigned backdrop = 0);

    int lastDrawCalls() const { return lastDrawCalls_; }
    size_t cachedLabels() const { return labels_.size(); }

private:
    struct CachedLabel {
        std::string text;
        TextBox box;
        std::uint64_t generation = ~std::uint64_t(0);  // none yet
        TextLayoutResult layout;
        long lastFrame = 0;
    };
    struct Texture {
        std::weak_ptr<const Picture> picture;
        unsigned id = 0;
        int rowsUploaded = 0;  // a big picture goes up a band of rows a frame
        long lastFrame = 0;
    };

    void DrawObject(Engine& engine, GameObject& object, float scale);
    void DrawLabel(const Text& text, const UiRect& rect, float scale);
    const TextLayoutResult& LayoutFor(const Text& text, const TextBox& box);
    unsigned TextureFor(const std::shared_ptr<const Picture>& picture);
    void Disc(glm::vec2 centre, float radius, glm::vec4 color);
    void DrawFocusRing(Engine& engine);
    // A hollow rectangle, `width` thick inside `outer`.
    void Frame(const UiRect& outer, float width, glm::vec4 color);
    void ForgetUnused();

    GlyphAtlas* atlas_;
    float textScale_ = 1;  // the engine's, for the frame being drawn
    UiBatch batch_;
    std::map<const Text*, CachedLabel> labels_;
    std::map<const Picture*, Texture> textures_;
    unsigned discTexture_ = 0;
    long frame_ = 0;
    bool caretVisible_ = true;
    int lastDrawCalls_ = 0;
};

}  // namespace kw
