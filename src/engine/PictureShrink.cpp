/*
 * Scales a picture down by one factor for both axes, making each new pixel the rounded mean,
 * channel by channel, of the block of source pixels it covers.
 */
#include "engine/PictureShrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kw {

Picture Shrink(const Picture& picture, int maxWidth, int maxHeight) {
    // The tighter side decides, and 1.0 keeps a small picture from growing: 400 × 100 into 100 ×
    // 100 gives 4, so 100 × 25.
    const double scale = std::max({1.0, static_cast<double>(picture.width) / maxWidth,
                                   static_cast<double>(picture.height) / maxHeight});
    if (scale == 1.0) return picture;
    Picture small{.width = std::max(1, static_cast<int>(picture.width / scale)),
                  .height = std::max(1, static_cast<int>(picture.height / scale)),
                  .channels = picture.channels,
                  .pixels = {}};
    small.pixels.resize(small.rowBytes() * static_cast<size_t>(small.height));
    // The source span [first, end) that destination pixel `i` covers along an axis.
    const auto span = [scale](int i, int size) {
        const int first = std::min(size - 1, static_cast<int>(i * scale));
        // Neighbouring spans meet without a gap: at scale 2.5, ten pixels split into [0,2), [2,5),
        // [5,7) and [7,10). The clamp keeps at least one pixel in each, so the count is never
        // zero.
        return std::pair{first, std::clamp(static_cast<int>((i + 1) * scale), first + 1, size)};
    };
    const auto channels = static_cast<size_t>(picture.channels);
    std::vector<std::uint32_t> sums(channels);
    std::uint8_t* to = small.pixels.data();
    for (int y = 0; y < small.height; ++y) {
        const auto [y0, y1] = span(y, picture.height);
        for (int x = 0; x < small.width; ++x) {
            const auto [x0, x1] = span(x, picture.width);
            std::fill(sums.begin(), sums.end(), 0u);
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* from = picture.row(sy) + static_cast<size_t>(x0) * channels;
                for (int sx = x0; sx < x1; ++sx)
                    for (size_t c = 0; c < channels; ++c) sums[c] += *from++;
            }
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            for (size_t c = 0; c < channels; ++c) *to++ = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        }
    }
    return small;
}

}  // namespace kw
