/*
 * Checks the way from UTF-8 bytes to placed glyphs: decoding to code points, drawing glyphs into
 * an atlas at a given size, and setting text as quads in a box. The Layout fixture opens a new
 * atlas on a Chinese font before each of its tests, so no glyph or size carries over from one test
 * to the next. Results are held against the box or the atlas's own metrics, in pixels with y
 * pointing up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/FontLocator.h"
#include "desktop/GlyphAtlas.h"
#include "desktop/TextLayout.h"
#include "engine/Utf8.h"

namespace kw::test {
namespace {

// Each malformed byte costs one U+FFFD and decoding goes on at the next byte: the cut-off E4 B8
// gives two, and the encoded surrogate ED A0 80 gives three rather than one for the whole
// sequence.
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ascii and chinese", "a中b", U"a中b"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char32_t> got = DecodeUtf8(c.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected);
    }
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        const auto face = FindChineseFont("中文");
        ASSERT_TRUE(face);
        std::string error;
        atlas_ = GlyphAtlas::Open(*face, error);
        ASSERT_TRUE(atlas_) << error;
    }
    // Distinct baselines (rows of glyph tops) of a layout, top first.
    static std::vector<float> Rows(const TextLayoutResult& r) {
        // Glyphs of one line differ in height, so a top opens a new row only when it lies more
        // than 10 below the highest top of the row before: tops 390, 384 and 362 give two rows,
        // 390 and 362.
        std::vector<float> rows;
        for (const GlyphQuad& q : r.quads) rows.push_back(q.max.y);
        std::sort(rows.begin(), rows.end(), std::greater<>());
        std::vector<float> distinct;
        for (float y : rows)
            if (distinct.empty() || distinct.back() - y > 10) distinct.push_back(y);
        return distinct;
    }
    std::unique_ptr<GlyphAtlas> atlas_;
};

TEST_F(Layout, WrapsAtBlanksOrAnywhereInChineseAndKeepsInsideTheBox) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
    };
    // Just wide enough for two words.
    const TextLayoutResult two = LayOutText(*atlas_, "word word", {{0, 0}, {1000, 400}, 24, HAlign::Left, VAlign::Top, false});
    // The caret after the one-line text stands at its width; the 2 px added keep rounding from
    // pushing the second word down.
    const float twoWords = two.caret.x + 2;
    // With Chinese characters about 24 px wide, four fit in 100 px (96, where five need 120), so
    // the ten of the last case fall into lines of 4, 4 and 2.
    const Case cases[] = {
        {"word word word", 1000, 1},
        {"word word word", twoWords, 2},
        {"word\nword", 1000, 2},
        {"中文中文中文中文中文", 100, 3},  // no blanks: broken between characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBox box{{0, 0}, {c.width, 400}, 24, HAlign::Left, VAlign::Top, true};
        const TextLayoutResult r = LayOutText(*atlas_, c.text, box);
        EXPECT_EQ(Rows(r).size(), c.lines);
        for (const GlyphQuad& q : r.quads) {
            EXPECT_GE(q.min.x, -2);
            EXPECT_LE(q.max.x, c.width + 2);
        }
    }
}

TEST_F(Layout, ChinesePunctuationNeverBeginsALineNorAnOpeningBracketEndsOne) {
    // The same text twice: the layout takes the UTF-8 bytes, while lineStarts counts characters
    // and so indexes the UTF-32 copy. Change both together.
    const std::u32string text = U"中文中文，中文（中文）中文。";
    const std::string utf8 = "中文中文，中文（中文）中文。";
    const float glyph = static_cast<float>(atlas_->Glyph(U'中', 24).advance);
    // Every width from two to eight characters puts some break at a comma, a bracket or a full stop.
    for (int fit = 2; fit <= 8; ++fit) {
        SCOPED_TRACE(fit);
        // One pixel over for rounding. Taking every character as full width, a plain cut after
        // four would put the comma (index 4) at the head of line two, and a cut after eight would
        // leave the opening bracket (index 7) at the end of line one.
        const TextBox box{{0, 0}, {glyph * static_cast<float>(fit) + 1, 400}, 24, HAlign::Left, VAlign::Top, true};
        const TextLayoutResult r = LayOutText(*atlas_, utf8, box);
        // Fourteen characters need a second line even at eight to a line; without one the loop
        // below would check nothing.
        ASSERT_GE(r.lineStarts.size(), 2u);
        for (size_t line = 1; line < r.lineStarts.size(); ++line) {
            const size_t start = r.lineStarts[line];
            EXPECT_EQ(std::u32string_view(U"，）。").find(text[start]), std::u32string_view::npos) << "line " << line;
            EXPECT_NE(text[start - 1], U'（') << "line " << line;
        }
    }
}

TEST_F(Layout, AlignsEachWayInTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float expectCentreX, expectCentreY;  // of the ink, in a 400×200 box
    };
    // Only the centred case reads the expected centre; the two corner cases hold -1 as a filler
    // and are checked against the box's edges.
    const Case cases[] = {
        {HAlign::Center, VAlign::Middle, 200, 100},
        {HAlign::Right, VAlign::Bottom, -1, -1},
        {HAlign::Left, VAlign::Top, -1, -1},
    };
    for (const Case& c : cases) {
        TextBox box{{0, 0}, {400, 200}, 32, c.h, c.v, false};
        const TextLayoutResult r = LayOutText(*atlas_, "HHHH", box);
        ASSERT_EQ(r.quads.size(), 4u);
        const float left = r.quads.front().min.x, right = r.quads.back().max.x;
        const float top = r.quads.front().max.y, bottom = r.quads.front().min.y;
        if (c.h == HAlign::Center) {
            EXPECT_NEAR((left + right) / 2, c.expectCentreX, 4);
            // H has no descender, so centring the line can leave its ink off the middle; the
            // vertical slack is therefore twice the horizontal.
            EXPECT_NEAR((top + bottom) / 2, c.expectCentreY, 8);
        } else if (c.h == HAlign::Right) {
            EXPECT_NEAR(right, 400, 6);
            EXPECT_LT(bottom, 20);
        } else {
            EXPECT_NEAR(left, 0, 6);
            EXPECT_GT(top, 170);
        }
    }
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

// A larger text size where the box has room, a smaller one (never below the
// label's own) where it has not.
TEST_F(Layout, ALargerSizeShrinksOnlyAsFarAsTheBoxNeeds) {
    const auto widest = [](const TextLayoutResult& r) {
        float right = 0;
        for (const GlyphQuad& q : r.quads) right = std::max(right, q.max.x);
        return right;
    };
    TextBox roomy{{0, 0}, {600, 100}, 42};
    roomy.smallestPixelSize = 28;
    EXPECT_EQ(LayOutText(*atlas_, "OK", roomy).lineHeight, static_cast<float>(atlas_->LineSkip(42)));

    TextBox tight{{0, 0}, {260, 40}, 42};
    tight.smallestPixelSize = 28;
    const TextLayoutResult fitted = LayOutText(*atlas_, "Reduced motion", tight);
    EXPECT_EQ(fitted.lineCount, 1u);
    EXPECT_LE(widest(fitted), 260.5f);
    EXPECT_LT(fitted.lineHeight, static_cast<float>(atlas_->LineSkip(42)));
    EXPECT_LE(fitted.lineHeight, 40.5f);

    TextBox hopeless{{0, 0}, {40, 20}, 42};
    hopeless.smallestPixelSize = 28;
    // Copied from the same box, so that the two layouts differ in their sizes alone and equal line
    // heights mean the shrinking stopped at 28.
    TextBox atOwnSize = hopeless;
    atOwnSize.pixelSize = 28;
    atOwnSize.smallestPixelSize = 0;
    EXPECT_EQ(LayOutText(*atlas_, "Settings", hopeless).lineHeight, LayOutText(*atlas_, "Settings", atOwnSize).lineHeight)
        << "no smaller than the label's own size";

    // The J of "Jogging" reaches a little left of its pen: set flush left in a
    // box with room to spare, it keeps the larger size all the same.
    TextBox flushLeft{{0, 0}, {260, 40}, 27};
    flushLeft.smallestPixelSize = 18;
    EXPECT_EQ(LayOutText(*atlas_, "Jogging", flushLeft).lineHeight, static_cast<float>(atlas_->LineSkip(27)));
}

// The atlas draws every size from one face, switched as asked: whatever sizes
// came before, a glyph and the size's metrics are those of a fresh atlas.
TEST_F(Layout, AGlyphIsTheSameWhicheverSizesCameBefore) {
    const auto face = FindChineseFont("中文");
    ASSERT_TRUE(face);
    std::string error;
    const std::unique_ptr<GlyphAtlas> fresh = GlyphAtlas::Open(*face, error);
    ASSERT_TRUE(fresh) << error;
    // Size 40 is not among these, so the atlas has to switch to it below, after other sizes have
    // been in use.
    for (int size : {16, 72, 24}) atlas_->Glyph(U'W', size), atlas_->Kerning(U'A', U'V', size);
    // Copies a glyph's rectangle out of the coverage, row by row. The two atlases took in
    // different glyphs before this one, so its atlasOrigin may differ between them; the pixels are
    // what must agree.
    const auto inked = [](const GlyphAtlas& atlas, const GlyphPlacement& p) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < p.size.y; ++y)
            for (int x = 0; x < p.size.x; ++x)
                pixels.push_back(atlas.coverage()[size_t(p.atlasOrigin.y + y) * GlyphAtlas::kSide + size_t(p.atlasOrigin.x + x)]);
        return pixels;
    };
    for (const char32_t c : {U'g', U'中'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const GlyphPlacement was = fresh->Glyph(c, 40);
        const GlyphPlacement now = atlas_->Glyph(c, 40);
        EXPECT_EQ(now.size, was.size);
        EXPECT_EQ(now.offset, was.offset);
        EXPECT_EQ(now.advance, was.advance);
        EXPECT_EQ(inked(*atlas_, now), inked(*fresh, was));
    }
    EXPECT_EQ(atlas_->Ascent(40), fresh->Ascent(40));
    EXPECT_EQ(atlas_->LineSkip(40), fresh->LineSkip(40));
    EXPECT_EQ(atlas_->Kerning(U'A', U'V', 40), fresh->Kerning(U'A', U'V', 40));
    EXPECT_GT(atlas_->LineSkip(72), atlas_->LineSkip(16)) << "each size keeps its own metrics";
}

}  // namespace
}  // namespace kw::test
