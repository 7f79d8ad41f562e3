#pragma once
#include <cstdint>
#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "desktop/GlProgram.h"

namespace kw {

class GlyphAtlas;
struct Picture;

// Screen-space quads in pixels (origin bottom-left), drawn in the order given
// with alpha blending and no depth. Plain quads and glyphs share the glyph
// atlas texture, so a run of panels and labels is one draw call; a sprite's
// own texture ends the run.
class UiBatch {
public:
    explicit UiBatch(GlyphAtlas* atlas);
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    ~UiBatch();

    // `viewport` is the size the quads are laid out in; `clipTurn` turns the laid-out
    // picture onto the framebuffer (see ScreenTurn), the identity keeps it upright.
    void Begin(glm::ivec2 viewport, const glm::mat2& clipTurn = glm::mat2(1.0f));
    // The 2D affine map every quad's corners go through from here on (a turned
    // widget); Begin resets it to the identity.
    void SetTransform(const glm::mat3& screenFromQuad) { transform_ = screenFromQuad; }
    const glm::mat3& transform() const { return transform_; }
    void Solid(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    // A glyph box: atlas texels from `origin` (top-left), `size` wide and tall.
    void Glyph(glm::vec2 min, glm::vec2 max, glm::ivec2 origin, glm::ivec2 size, glm::vec4 color);
    // A picture stretched over the quad; uv 0..1 across it, v up (rows bottom-up).
    void Textured(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, unsigned texture, glm::vec4 color);
    // A whole picture stretched over the quad as it is, its own alpha not used (a scene's
    // translucent shapes leave theirs in it).
    void Backdrop(glm::vec2 min, glm::vec2 max, unsigned texture);
    void End();

    int drawCalls() const { return drawCalls_; }  // since Begin

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float picture;  // 0: atlas coverage, 1: picture colour, 2: opaque picture colour
    };
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float picture,
              unsigned texture);
    void Flush();
    void SyncAtlas();

    GlyphAtlas* atlas_;
    GlProgram program_;
    int uViewport_, uClipTurn_;
    unsigned vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    std::uint64_t atlasRevision_ = ~std::uint64_t(0);
    std::vector<Vertex> vertices_;
    glm::mat3 transform_{1.0f};
    unsigned boundTexture_ = 0;
    int drawCalls_ = 0;
};

// An RGB or RGBA picture as a GL texture (linear filtering, clamped).
unsigned UploadPictureTexture(const Picture& picture);
// The same texture with room for the picture and none of its pixels yet, for
// UploadPictureRows to fill a band at a time.
unsigned NewPictureTexture(const Picture& picture);
// Rows [first, first + count) of the picture into its texture, bound meanwhile.
void UploadPictureRows(unsigned texture, const Picture& picture, int first, int count);

}  // namespace kw
