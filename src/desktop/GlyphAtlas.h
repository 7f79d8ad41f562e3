#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/FontLocator.h"
#include "desktop/MappedFile.h"

typedef struct _TTF_Font TTF_Font;

namespace kw {

// Where one glyph sits in the atlas and how it stands on the baseline.
struct GlyphPlacement {
    glm::ivec2 atlasOrigin{0};  // top-left texel of its box in the atlas
    glm::ivec2 size{0};         // box size in pixels (0 for blanks)
    glm::ivec2 offset{0};       // box top-left from the pen on the baseline, y up
    int advance = 0;
};

// Glyphs rasterised by SDL_ttf on first use, per pixel size, into one
// single-channel coverage picture (rows top-down) that the renderer uploads
// when it changed. A label drawn again with the same text costs lookups only.
// When the atlas is full it starts over (every placement so far is void: the
// generation number changes).
class GlyphAtlas {
public:
    static constexpr int kSide = 2048;

    // Null (with the reason) when SDL_ttf cannot open the face.
    static std::unique_ptr<GlyphAtlas> Open(const FontFace& face, std::string& error);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const GlyphPlacement& Glyph(char32_t codePoint, int pixelSize);
    int Kerning(char32_t left, char32_t right, int pixelSize);
    int Ascent(int pixelSize);
    int LineSkip(int pixelSize);

    // Texel (0, 0) is always fully covered, so plain quads can share the atlas with text.
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    // Bumped whenever pixels were added: the renderer re-uploads when it differs.
    std::uint64_t revision() const { return revision_; }
    // The rows changed since the last call, [first, end); empty when none.
    std::pair<int, int> TakeChangedRows();
    std::uint64_t generation() const { return generation_; }
    // How many glyphs were rasterised in this atlas's life.
    size_t rasterisedCount() const { return rasterised_; }

    // Moves to the face's fuller file once it exists, starting over (a new generation), so
    // that every label is laid out again and a glyph the first file lacked draws. Cheap
    // when there is none to wait for. True when the atlas moved.
    bool TakeFullerFace();

private:
    explicit GlyphAtlas(FontFace face)
        : face_(std::move(face)),
          faceBytes_(std::make_unique<MappedFile>(face_.file)),
          coverage_(size_t(kSide) * kSide, 0) {
        coverage_[0] = 255;
    }
    TTF_Font* Font(int pixelSize);
    GlyphPlacement Rasterise(char32_t codePoint, int pixelSize);
    bool Reserve(glm::ivec2 size, glm::ivec2& origin);
    void StartOver();

    FontFace face_;
    // The face reads its tables and glyphs from these bytes, in many small
    // pieces: as file reads, each would be a system call.
    std::unique_ptr<MappedFile> faceBytes_;
    // One face for every pixel size, switched as asked: a face of its own per
    // size would read the font's tables and measure its scripts again each time.
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    std::map<std::pair<int, char32_t>, GlyphPlacement> glyphs_;
    std::vector<std::uint8_t> coverage_;
    glm::ivec2 shelfPen_{1, 1};  // shelf packing, one texel of gap around every box
    int shelfHeight_ = 0;
    std::uint64_t revision_ = 0;
    int changedFirst_ = 0, changedEnd_ = kSide;  // all of it, until first uploaded
    std::uint64_t generation_ = 0;
    size_t rasterised_ = 0;
};

}  // namespace kw
