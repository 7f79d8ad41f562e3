/*
 * Turns code points into placements in one shared coverage picture. Glyph looks in its cache
 * first; on a miss Rasterise draws the character, trims it to its inked box, reserves room and
 * copies the alpha values in. Every size-dependent call goes through Font, which switches a single
 * open face to the wanted pixel size. When no shelf has room left, or a fuller face is taken, the
 * picture is wiped and the generation number rises, so placements kept from before must be fetched
 * again.
 */
#include "desktop/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kw {
namespace {

constexpr int kLargestPixelSize = 256;

// Characters that only steer others (direction marks, joiners, variation
// selectors, the byte-order mark): fonts draw them as a box or a gap, a text
// shows them as nothing.
bool IsInvisibleFormat(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// The face from its mapped bytes, or from the file where it could not be mapped.
TTF_Font* OpenFace(const std::string& file, int index, const MappedFile& bytes, int pixelSize) {
    // SDL_ttf reads from the mapped bytes for as long as the font is open, so the mapping must
    // outlive it. The argument 1 makes it close the RWops along with the font, not the bytes.
    TTF_Font* font =
        bytes.data()
            ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize, index)
            : TTF_OpenFontIndex(file.c_str(), pixelSize, index);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const FontFace& face, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas(face));
    if (!atlas->Font(16)) {
        error = "cannot open " + face.file + ": " + TTF_GetError();
        return nullptr;
    }
    return atlas;
}

// The font is closed here in the body, before the members go, because it may still read from
// faceBytes_.
GlyphAtlas::~GlyphAtlas() {
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* GlyphAtlas::Font(int pixelSize) {
    // Sizes outside 1 to 256 are pulled to the nearest end: asking for 300 gives the face at 256.
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    if (font_) {
        if (fontSize_ != pixelSize && TTF_SetFontSize(font_, pixelSize) != 0) return nullptr;
        fontSize_ = pixelSize;
        return font_;
    }
    font_ = OpenFace(face_.file, face_.index, *faceBytes_, pixelSize);
    if (font_) fontSize_ = pixelSize;
    return font_;
}

bool GlyphAtlas::TakeFullerFace() {
    if (face_.fullerFile.empty()) return false;
    std::error_code error;
    // A file that does not exist yet leaves its name in place, so a later call looks again.
    if (!std::filesystem::exists(face_.fullerFile, error)) return false;
    auto bytes = std::make_unique<MappedFile>(face_.fullerFile);
    TTF_Font* fuller = OpenFace(face_.fullerFile, face_.fullerIndex, *bytes, fontSize_ ? fontSize_ : 16);
    const std::string file = std::exchange(face_.fullerFile, {});  // one try: a broken file stays unused
    if (!fuller) return false;
    // The old font goes before its bytes are replaced two lines down; the other order would leave
    // it reading unmapped memory.
    if (font_) TTF_CloseFont(font_);
    font_ = fuller;
    faceBytes_ = std::move(bytes);
    face_.file = file;
    face_.index = face_.fullerIndex;
    glyphs_.clear();
    StartOver();
    return true;
}

int GlyphAtlas::Ascent(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_FontAscent(font) : pixelSize;
}

int GlyphAtlas::LineSkip(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

int GlyphAtlas::Kerning(char32_t left, char32_t right, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

// The reference points into the map: it survives further insertions, but not a start-over, which
// clears the map.
const GlyphPlacement& GlyphAtlas::Glyph(char32_t codePoint, int pixelSize) {
    const auto key = std::make_pair(pixelSize, codePoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    const std::uint64_t generation = generation_;
    GlyphPlacement placement = Rasterise(codePoint, pixelSize);
    // The new placement already lies in the wiped picture, so only the older entries are dropped
    // before it is stored.
    if (generation != generation_) glyphs_.clear();  // the atlas started over to make room
    return glyphs_.emplace(key, placement).first->second;
}

GlyphPlacement GlyphAtlas::Rasterise(char32_t codePoint, int pixelSize) {
    GlyphPlacement placement;
    if (IsInvisibleFormat(codePoint)) return placement;
    TTF_Font* font = Font(pixelSize);
    if (!font) return placement;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) placement.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return placement;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return placement;
    ++rasterised_;

    // The surface is one line tall with the pen at its left edge (shifted
    // right by any overhang to the left); keep only the inked box.
    auto alphaAt = [surface](int x, int y) {
        // The pitch counts bytes and may exceed four times the width, so the row is found in bytes
        // before pixels are read.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // Starts as an inverted box: if no pixel has ink, right stays -1, the copy is skipped and a
    // space keeps only its advance.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right >= left) {
        const glm::ivec2 size(right - left + 1, bottom - top + 1);
        glm::ivec2 origin;
        if (Reserve(size, origin)) {
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    coverage_[size_t(origin.y + y) * kSide + size_t(origin.x + x)] = alphaAt(left + x, top + y);
            ++revision_;
            changedFirst_ = std::min(changedFirst_, origin.y);
            changedEnd_ = std::max(changedEnd_, origin.y + size.y);
            placement.atlasOrigin = origin;
            placement.size = size;
            // With minX = -2, left = 0, an ascent of 12 and top = 3, the offset is (-2, 9): two
            // pixels left of the pen, top edge nine above the baseline.
            placement.offset = {left - std::max(0, -minX), TTF_FontAscent(font) - top};
        }
    }
    SDL_FreeSurface(surface);
    return placement;
}

bool GlyphAtlas::Reserve(glm::ivec2 size, glm::ivec2& origin) {
    // Refuses a box that could not fit even in an empty picture with its gaps, so the start-over
    // below always makes enough room.
    if (size.x + 2 > kSide || size.y + 2 > kSide) return false;
    if (shelfPen_.x + size.x + 1 > kSide) {
        // A shelf at y = 1 whose tallest box is 20 fills rows 1 to 20; the next starts at 22,
        // leaving row 21 empty.
        shelfPen_ = {1, shelfPen_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    if (shelfPen_.y + size.y + 1 > kSide) StartOver();
    origin = shelfPen_;
    shelfPen_.x += size.x + 1;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

void GlyphAtlas::StartOver() {
    std::fill(coverage_.begin(), coverage_.end(), 0);
    coverage_[0] = 255;
    shelfPen_ = {1, 1};
    shelfHeight_ = 0;
    ++generation_;
    ++revision_;
    changedFirst_ = 0;
    changedEnd_ = kSide;
}

std::pair<int, int> GlyphAtlas::TakeChangedRows() {
    const std::pair<int, int> rows{changedFirst_, changedEnd_};
    // An inverted range means no change, and lets the next min and max set both ends: a box on
    // rows 22 to 29 then gives {22, 30}.
    changedFirst_ = kSide;
    changedEnd_ = 0;
    return rows;
}

}  // namespace kw
