/*
 * Gathers user interface quads in memory and draws them with OpenGL, one call for each stretch
 * that shares a texture. Between Begin and End, the drawing methods all go through Quad, which
 * makes six vertices of a rectangle and flushes first when the texture changes, so quads are
 * painted in the order given. A number in each vertex tells the fragment shader how to read the
 * texel. Flush brings the atlas texture up to date before drawing from it. The functions at the
 * end make and fill picture textures. Everything here needs a current GL context.
 */
#include "desktop/UiBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/GlyphAtlas.h"
#include "engine/Picture.h"

namespace kw {
namespace {

// Positions are pixels from the bottom left, mapped to -1..1 before the turn: x = 600 in a
// viewport 800 wide gives 600 / 800 * 2 - 1 = 0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPicture;
uniform vec2 uViewport;
uniform mat2 uClipTurn;
out vec2 vUv;
out vec4 vColor;
out float vPicture;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPicture = aPicture;
    gl_Position = vec4(uClipTurn * (aPosition / uViewport * 2.0 - 1.0), 0.0, 1.0);
}
)";

// The thresholds lie between the values 0, 1 and 2 that Quad is given. At 0 the texel's red scales
// the color's alpha, at 1 the whole texel tints with the color, and at 2 the texel's own alpha is
// ignored.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vPicture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (vPicture > 1.5) fragColor = vec4(texel.rgb, 1.0) * vColor;
    else fragColor = vPicture > 0.5 ? texel * vColor : vec4(vColor.rgb, vColor.a * texel.r);
}
)";

// A new texture, bound, clamped at its edges, with rows packed byte by byte.
GLuint NewClampedTexture(GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default alignment of 4 would step 16 bytes for a row of five RGB pixels, which takes 15,
    // and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return texture;
}

// Clamping comes first because a value outside 0..255 does not fit the byte. Adding 0.5 rounds:
// 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

UiBatch::UiBatch(GlyphAtlas* atlas) : atlas_(atlas), program_(kVertex, kFragment) {
    uViewport_ = program_.Uniform("uViewport");
    uClipTurn_ = program_.Uniform("uClipTurn");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Attribute numbers 0 to 3 must match the locations in kVertex. The vertex array remembers
    // this layout, so Flush only has to bind it.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, picture)));
    glBindVertexArray(0);

    atlasTexture_ = NewClampedTexture(GL_NEAREST);
    const std::uint8_t white = 255;
    // With an atlas this only reserves storage, which SyncAtlas fills later. Without one, a single
    // white texel gives Solid its full coverage.
    if (atlas_) glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSide, GlyphAtlas::kSide, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    else glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
}

UiBatch::~UiBatch() {
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiBatch::SyncAtlas() {
    if (!atlas_ || atlas_->revision() == atlasRevision_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only the rows new glyphs went into.
    const auto [first, end] = atlas_->TakeChangedRows();
    // The source pointer skips whole rows of kSide bytes, one byte a texel.
    if (end > first)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSide, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_->coverage().data() + static_cast<size_t>(first) * GlyphAtlas::kSide);
    atlasRevision_ = atlas_->revision();
}

void UiBatch::Begin(glm::ivec2 viewport, const glm::mat2& clipTurn) {
    drawCalls_ = 0;
    vertices_.clear();
    transform_ = glm::mat3(1.0f);
    // Starting on the atlas texture lets a first Solid or Glyph go in without a texture change.
    boundTexture_ = atlasTexture_;
    program_.Use();
    glUniform2f(uViewport_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    glUniformMatrix2fv(uClipTurn_, 1, GL_FALSE, glm::value_ptr(clipTurn));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the source's counts once: half-clear over opaque leaves
    // 0.5 + 1 * 0.5 = 1, where the color factors would leave 0.75 and a see-through target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiBatch::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float picture,
                   unsigned texture) {
    // The waiting quads belong to the old texture, so they must be drawn before it is replaced.
    if (texture != boundTexture_) {
        Flush();
        boundTexture_ = texture;
    }
    const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    // The transform is applied here rather than in the shader, so it can change between quads
    // without a flush.
    const auto at = [this](float x, float y) { return glm::vec2(transform_ * glm::vec3(x, y, 1.0f)); };
    const glm::vec2 p0 = at(min.x, min.y), p1 = at(max.x, min.y), p2 = at(max.x, max.y), p3 = at(min.x, max.y);
    const Vertex corners[4] = {{p0.x, p0.y, uvMin.x, uvMin.y, r, g, b, a, picture},
                               {p1.x, p1.y, uvMax.x, uvMin.y, r, g, b, a, picture},
                               {p2.x, p2.y, uvMax.x, uvMax.y, r, g, b, a, picture},
                               {p3.x, p3.y, uvMin.x, uvMax.y, r, g, b, a, picture}};
    // Two triangles that share the diagonal from p0 to p2. Their winding does not matter, even
    // under a mirroring transform, as Begin turns culling off.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

void UiBatch::Solid(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    // The centre of the atlas's always-covered texel.
    const float side = atlas_ ? static_cast<float>(GlyphAtlas::kSide) : 1.0f;
    // Both uv corners are this one point, so the whole quad samples a single texel.
    const glm::vec2 uv(0.5f / side, 0.5f / side);
    Quad(min, max, uv, uv, color, 0.0f, atlasTexture_);
}

void UiBatch::Glyph(glm::vec2 min, glm::vec2 max, glm::ivec2 origin, glm::ivec2 size, glm::vec4 color) {
    // The atlas is uploaded top row first, so texture v runs downward here.
    const float side = static_cast<float>(GlyphAtlas::kSide);
    // The quad's bottom edge takes the glyph's lower end, origin.y + size.y, and its top edge
    // takes origin.y; the other way round, letters would stand on their heads.
    Quad(min, max, {origin.x / side, (origin.y + size.y) / side}, {(origin.x + size.x) / side, origin.y / side}, color,
         0.0f, atlasTexture_);
}

void UiBatch::Textured(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, unsigned texture,
                      glm::vec4 color) {
    Quad(min, max, uvMin, uvMax, color, 1.0f, texture);
}

void UiBatch::Backdrop(glm::vec2 min, glm::vec2 max, unsigned texture) {
    // Mode 2 treats the texture as opaque, whatever its alpha channel holds.
    Quad(min, max, {0, 0}, {1, 1}, glm::vec4(1.0f), 2.0f, texture);
}

void UiBatch::Flush() {
    if (vertices_.empty()) return;
    // Done as late as this so that glyphs added to the atlas while quads were gathered are in the
    // texture when it is sampled.
    if (boundTexture_ == atlasTexture_) SyncAtlas();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage for each flush spares the driver from waiting on draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

// Draws what is still waiting. Depth testing and culling stay off, so later drawing that needs
// them must turn them on.
void UiBatch::End() {
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

namespace {

// Any channel count other than 4 is read as RGB, three bytes a pixel.
GLenum PixelFormat(const Picture& picture) { return picture.channels == 4 ? GL_RGBA : GL_RGB; }

GLuint PictureTexture(const Picture& picture, const void* pixels) {
    const GLuint texture = NewClampedTexture(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, picture.channels == 4 ? GL_RGBA8 : GL_RGB8, picture.width, picture.height, 0,
                 PixelFormat(picture), GL_UNSIGNED_BYTE, pixels);
    return texture;
}

}  // namespace

// The caller owns the texture returned and has to delete it; the same goes for NewPictureTexture.
unsigned UploadPictureTexture(const Picture& picture) { return PictureTexture(picture, picture.pixels.data()); }

// A null pointer reserves storage only: texels are undefined until UploadPictureRows has covered
// them.
unsigned NewPictureTexture(const Picture& picture) { return PictureTexture(picture, nullptr); }

// The texture must have been made for a picture of this size, and first + count may not pass its
// height, or GL refuses the upload. The texture stays bound afterwards.
void UploadPictureRows(unsigned texture, const Picture& picture, int first, int count) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One pointer serves all the rows, so they must follow each other in memory without gaps.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, picture.width, count, PixelFormat(picture), GL_UNSIGNED_BYTE,
                    picture.row(first));
}

}  // namespace kw

