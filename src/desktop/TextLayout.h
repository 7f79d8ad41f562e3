#pragma once
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "desktop/GlyphAtlas.h"
#include "engine/RectTransform.h"

namespace kw {

class Text;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextBox {
    glm::vec2 min{0.0f};  // bottom-left, screen pixels, y up
    glm::vec2 max{0.0f};
    int pixelSize = 16;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool wrap = true;  // break lines at blanks (or anywhere, for text without blanks) to fit the width
    // Above 0 and below pixelSize: text that would spill out of the box at
    // pixelSize is laid out smaller, down to this size at the least.
    int smallestPixelSize = 0;
};

struct GlyphQuad {
    glm::vec2 min, max;      // screen pixels, y up
    glm::ivec2 atlasOrigin;  // top-left texel
    glm::ivec2 atlasSize;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    glm::vec2 caret{0.0f};   // the pen after the last character, on its line's baseline
    float lineHeight = 0;
    size_t lineCount = 0;
    std::vector<size_t> lineStarts;  // the code point each line begins with
};

// How far a glyph may reach past its pen, as a share of the font's pixel size
// (the J of "Jogging" set flush left): within it, text still fits its box.
inline constexpr float kGlyphOverhang = 0.15f;
float GlyphOverhang(int pixelSize);

// Lays UTF-8 text out in a box: lines broken at '\n' and, with wrap, at the
// last blank that fits (a run with no blank, as in Chinese, breaks before the
// character that would overflow, or earlier so that no line begins with closing
// punctuation), each line aligned across and the block aligned up and down.
// Text that does not fit spills over the box, unless a smaller size (as the
// box allows) makes it fit.
TextLayoutResult LayOutText(GlyphAtlas& atlas, std::string_view utf8, const TextBox& box);

// Closing punctuation, which never begins a line: a line of Chinese that
// starts with a comma reads as a fault.
bool MayNotBeginALine(char32_t c);

// The box a label is laid out in: its screen rectangle, its font size scaled
// by the canvas's `scale` and the player's `textScale`, its alignment. Where
// the larger size does not fit, the label may shrink back to its own size.
TextBox LabelBox(const Text& text, const UiRect& rect, float scale, float textScale = 1.0f);

}  // namespace kw
