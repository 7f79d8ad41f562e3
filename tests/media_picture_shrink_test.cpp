#include <gtest/gtest.h>

#include <tuple>

#include "MediaTestSupport.h"
#include "engine/PictureShrink.h"

namespace kw {
namespace {

using testing::MakePicture;
using Rgb = std::tuple<int, int, int>;

Rgb PixelAt(const Picture& picture, int x, int y) {
    const std::uint8_t* p = picture.row(y) + static_cast<size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(PictureShrink, EachPixelIsTheAverageOfThoseItCovers) {
    // Black and white columns and rows, as fine as text: each 2 × 2 block holds
    // one white pixel, three black. Picking one pixel would give black or white.
    const Picture fine = MakePicture(8, 4, [](int x, int y) -> Rgb {
        const int v = (x % 2 == 1 && y % 2 == 1) ? 255 : 0;
        return {v, v, 100};
    });
    const Picture small = Shrink(fine, 4, 2);
    ASSERT_EQ(small.width, 4);
    ASSERT_EQ(small.height, 2);
    ASSERT_EQ(small.pixels.size(), 4u * 2u * 3u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(small, x, y), (Rgb{64, 64, 100})) << x << "," << y;
}

TEST(PictureShrink, TheShapeIsKeptAndAFittingPictureIsLeftAsItIs) {
    const auto grey = [](int, int) -> Rgb { return {90, 90, 90}; };
    const struct {
        int width, height, maxWidth, maxHeight, expectWidth, expectHeight;
    } cases[] = {
        {1920, 1080, 960, 540, 960, 540},  // half
        {1920, 1080, 240, 135, 240, 135},  // a gallery thumbnail
        {1080, 1920, 960, 540, 303, 540},  // upright: the height decides
        {1000, 10, 100, 100, 100, 1},      // a thin strip keeps a row
        {160, 90, 960, 540, 160, 90},      // fits already
    };
    for (const auto& c : cases) {
        const Picture picture = MakePicture(c.width, c.height, grey);
        const Picture small = Shrink(picture, c.maxWidth, c.maxHeight);
        EXPECT_EQ(small.width, c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(small.height, c.expectHeight) << c.width << "x" << c.height;
        EXPECT_EQ(PixelAt(small, small.width - 1, small.height - 1), (Rgb{90, 90, 90}));
    }
}

}  // namespace
}  // namespace kw
