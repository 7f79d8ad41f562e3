/*
 * Turns a UTF-8 string into glyph quads inside a box. LayOutText decodes the text once;
 * LayOutAtSize then breaks it into lines of code points and walks a pen along each to place the
 * glyphs. If Fits turns the outcome down and the box allows a smaller size, the whole layout is
 * done again at that size. Breaking and placing add the same kerning and advances, so a line's
 * measured width matches the pen's travel and can be used to align it.
 */
#include "desktop/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/Utf8.h"
#include "engine/Text.h"

namespace kw {
namespace {

struct Line {
    size_t begin, end;  // code points [begin, end)
    int width;
};

class Measurer {
public:
    Measurer(GlyphAtlas& atlas, int px) : atlas_(atlas), px_(px) {}
    // Width added by `c` after `previous` (0 for none).
    int Advance(char32_t previous, char32_t c) {
        return (previous ? atlas_.Kerning(previous, c, px_) : 0) + atlas_.Glyph(c, px_).advance;
    }

private:
    GlyphAtlas& atlas_;
    int px_;
};

// An opening bracket never ends a line.
bool NoLineEnd(char32_t c) { return std::u32string_view(U"（《「『【〈〔“‘([{").find(c) != std::u32string_view::npos; }

// The first character gets no kerning, as its left neighbour is on another line.
int Width(const std::vector<char32_t>& text, size_t begin, size_t end, Measurer& measure) {
    int width = 0;
    for (size_t i = begin; i < end; ++i) width += measure.Advance(i > begin ? text[i - 1] : 0, text[i]);
    return width;
}

// Where a run without blanks breaks when `at` would overflow: before `at`, or
// earlier while that would put closing punctuation first on the next line or
// leave an opening bracket last on this one (never before the line's first character).
size_t BreakBefore(const std::vector<char32_t>& text, size_t begin, size_t at) {
    while (at > begin + 1 && (MayNotBeginALine(text[at]) || NoLineEnd(text[at - 1]))) --at;
    // In "ab，c" with the overflow at the comma (at = 2), the break moves back to 1, so the next
    // line begins with "b，".
    return at;
}

// Each pass takes one line from begin, and next is where the following one starts, past the
// newline or blank that is dropped. Empty text still gives one empty line, and a newline at the
// end gives one more.
std::vector<Line> BreakLines(const std::vector<char32_t>& text, Measurer& measure, const TextBox& box) {
    const float limit = box.max.x - box.min.x;
    std::vector<Line> lines;
    size_t begin = 0;
    while (begin <= text.size()) {
        int width = 0;
        size_t i = begin;
        size_t lastBlank = SIZE_MAX;
        int widthAtBlank = 0;
        size_t end = text.size();
        // Past the end, so the outer loop stops after this line unless a break below sets it
        // lower.
        size_t next = text.size() + 1;
        for (; i < text.size(); ++i) {
            const char32_t c = text[i];
            if (c == U'\n') { end = i; next = i + 1; break; }
            const int w = measure.Advance(i > begin ? text[i - 1] : 0, c);
            // A line's first character is taken even when wider than the box; otherwise a narrow
            // box would never get past it. Blanks may hang over the edge.
            if (box.wrap && i > begin && c != U' ' && width + w > limit) {
                // With a limit of 50 and 10 for each character, "aaa bbb" overflows at the second
                // b: the line ends at 3 with width 30, and the next begins at 4.
                if (lastBlank != SIZE_MAX) { end = lastBlank; next = lastBlank + 1; width = widthAtBlank; }
                else {
                    end = next = BreakBefore(text, begin, i);
                    // The break may lie before characters already counted, so the width is summed
                    // afresh.
                    width = Width(text, begin, end, measure);
                }
                break;
            }
            // A blank before closing punctuation is no place to break either.
            if (c == U' ' && (i + 1 == text.size() || !MayNotBeginALine(text[i + 1]))) { lastBlank = i; widthAtBlank = width; }
            width += w;
        }
        if (i == text.size()) end = text.size();
        lines.push_back({begin, end, width});
        begin = next;
    }
    return lines;
}

TextLayoutResult LayOutAtSize(GlyphAtlas& atlas, const std::vector<char32_t>& text, const TextBox& box) {
    TextLayoutResult out;
    // Rasterising can make the atlas start over, voiding earlier placements:
    // then lay the text out once more in the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before BreakLines, since measuring asks the atlas for glyphs too.
        const std::uint64_t generation = atlas.generation();
        // Drops the first attempt's quads and line starts, which the second would otherwise add
        // to.
        out = {};
        Measurer measure(atlas, box.pixelSize);
        const std::vector<Line> lines = BreakLines(text, measure, box);
        const float lineHeight = static_cast<float>(atlas.LineSkip(box.pixelSize));
        const float ascent = static_cast<float>(atlas.Ascent(box.pixelSize));
        const float blockHeight = lineHeight * static_cast<float>(lines.size());
        const float boxHeight = box.max.y - box.min.y;
        // Negative when the block is taller than the box: Top then spills below, Bottom above, and
        // Middle half each way.
        const float slack = boxHeight - blockHeight;
        float top = box.max.y - (box.v == VAlign::Top ? 0.0f : box.v == VAlign::Middle ? slack * 0.5f : slack);
        out.lineHeight = lineHeight;
        out.lineCount = lines.size();
        for (const Line& line : lines) {
            out.lineStarts.push_back(line.begin);
            // Whole pixels here and for the pen's start keep glyphs on the pixel grid, which suits
            // an atlas sampled without smoothing.
            const float baseline = std::round(top - ascent);
            const float slackX = (box.max.x - box.min.x) - static_cast<float>(line.width);
            float pen = std::round(box.min.x + (box.h == HAlign::Left ? 0.0f : box.h == HAlign::Center ? slackX * 0.5f : slackX));
            for (size_t i = line.begin; i < line.end; ++i) {
                if (i > line.begin) pen += static_cast<float>(atlas.Kerning(text[i - 1], text[i], box.pixelSize));
                const GlyphPlacement& g = atlas.Glyph(text[i], box.pixelSize);
                // A glyph with no width gets no quad but still moves the pen.
                if (g.size.x > 0) {
                    const glm::vec2 topLeft(pen + static_cast<float>(g.offset.x), baseline + static_cast<float>(g.offset.y));
                    out.quads.push_back({{topLeft.x, topLeft.y - static_cast<float>(g.size.y)},
                                         {topLeft.x + static_cast<float>(g.size.x), topLeft.y},
                                         g.atlasOrigin, g.size});
                }
                pen += static_cast<float>(g.advance);
            }
            out.caret = {pen, baseline};
            top -= lineHeight;
        }
        // At most two attempts are made, so text that overfills the atlas cannot keep this loop
        // going.
        if (atlas.generation() == generation) break;
    }
    return out;
}

// Height may exceed the box by half a pixel. Width is judged by the quads' edges rather than the
// line widths, so blanks hanging over the edge do not count.
bool Fits(const TextLayoutResult& layout, const TextBox& box) {
    if (layout.lineHeight * static_cast<float>(layout.lineCount) > box.max.y - box.min.y + 0.5f) return false;
    const float overhang = GlyphOverhang(box.pixelSize);
    for (const GlyphQuad& q : layout.quads)
        if (q.min.x < box.min.x - overhang || q.max.x > box.max.x + overhang) return false;
    return true;
}

}  // namespace

TextLayoutResult LayOutText(GlyphAtlas& atlas, std::string_view utf8, const TextBox& box) {
    const std::vector<char32_t> text = DecodeUtf8(utf8);
    TextLayoutResult out = LayOutAtSize(atlas, text, box);
    if (box.smallestPixelSize <= 0 || box.smallestPixelSize >= box.pixelSize) return out;
    // Steps of about a twentieth, so a label finds its size in a few tries.
    const int step = std::max(1, box.pixelSize / 20);
    TextBox smaller = box;
    // From 40 with a smallest size of 35 the step is 2, giving 38, 36 and then 35. The smallest
    // size is returned even if it does not fit either.
    while (!Fits(out, smaller) && smaller.pixelSize > box.smallestPixelSize) {
        smaller.pixelSize = std::max(box.smallestPixelSize, smaller.pixelSize - step);
        out = LayOutAtSize(atlas, text, smaller);
    }
    return out;
}

// At size 20 this is 0.15 * 20 = 3 pixels; at 3 or less the half pixel takes over.
float GlyphOverhang(int pixelSize) { return std::max(0.5f, kGlyphOverhang * static_cast<float>(pixelSize)); }

bool MayNotBeginALine(char32_t c) {
    return std::u32string_view(U"，。、；：？！）》」』】〉〕”’…,.;:!?)]}").find(c) != std::u32string_view::npos;
}

TextBox LabelBox(const Text& text, const UiRect& rect, float scale, float textScale) {
    TextBox box;
    box.min = rect.min;
    box.max = rect.max;
    // The player's text size where the box has room for it, the label's own size at the least.
    box.smallestPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    // With a textScale of 1 both sizes are equal, which switches off the shrinking in LayOutText.
    box.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale * textScale)));
    // The alignment's number runs across, then down: 5 gives 5 % 3 = 2, Right, and 5 / 3 = 1,
    // Middle.
    const int anchor = static_cast<int>(text.alignment);
    box.h = static_cast<HAlign>(anchor % 3);
    box.v = static_cast<VAlign>(anchor / 3);
    return box;
}

}  // namespace kw
