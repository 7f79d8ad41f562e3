/*
 * Encodes small generated pictures as PNG, JPEG, PPM and raw bytes, then checks the result by
 * decoding it or by reading its bytes directly. A Picture holds its bottom row first, so row order
 * is a main concern: PNG, JPEG and PPM must turn the rows over, raw must not. The last tests give
 * the encoders inconsistent pictures and the decoders damaged files, and both must return nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <turbojpeg.h>
#include <zlib.h>

#include "MediaTestSupport.h"
#include "engine/ImageCodec.h"

namespace kw {
namespace {

using testing::AsBytes;
using testing::MakePicture;
using Rgb = std::tuple<int, int, int>;

// 2 × 2, bottom row red then green, top row blue then white.
Picture FourColours() {
    return MakePicture(2, 2, [](int x, int y) -> Rgb {
        // Indexed by y first, and y = 0 is the bottom row.
        static constexpr Rgb kColours[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
        return kColours[y][x];
    });
}

// Four flat quadrants, so that JPEG's blocks stay inside one colour.
Rgb QuadrantColour(int x, int y, int width, int height) {
    // y counts upwards, so larger values are the top half. In a 128 × 96 picture the point (32,
    // 72) is left of 64 and not below 48, which makes it top left, blue.
    const bool right = x >= width / 2, top = y >= height / 2;
    if (!right && !top) return {200, 30, 30};
    if (right && !top) return {30, 200, 30};
    if (!right && top) return {30, 30, 200};
    return {230, 230, 40};
}

Picture Quadrants(int width, int height) {
    return MakePicture(width, height, [=](int x, int y) { return QuadrantColour(x, y, width, height); });
}

// Smooth ramps plus noise: big enough to tell compression settings apart.
Picture Noisy(int width, int height) {
    // The fixed seed makes two calls of the same size give the same picture, which tests that
    // encode it twice rely on.
    std::srand(7);
    return MakePicture(width, height, [](int x, int y) -> Rgb {
        // The mask wraps the ramps into a byte: at x = 80 red is 240 plus noise up to 39, and 279
        // becomes 23.
        return {(x * 3 + std::rand() % 40) & 0xFF, (y * 5 + std::rand() % 40) & 0xFF, (x + y + std::rand() % 40) & 0xFF};
    });
}

Rgb PixelAt(const Picture& picture, int x, int y) {
    // Steps three bytes a pixel, so the picture must have three channels.
    const std::uint8_t* p = picture.row(y) + static_cast<size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(ImageCodec, PpmIsTheHeaderThenTopRowFirst) {
    const auto ppm = EncodePpm(FourColours());
    ASSERT_TRUE(ppm);
    EXPECT_EQ(ppm->header, AsBytes("P6\n2 2\n255\n"));
    // Blue and white, the top row, come before red and green.
    EXPECT_EQ(ppm->data, (Bytes{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
}

TEST(ImageCodec, PpmHeaderOfAFullHdCaptureIs17Bytes) {
    const auto ppm = EncodePpm(Quadrants(1920, 1080));
    ASSERT_TRUE(ppm);
    EXPECT_EQ(ppm->header, AsBytes("P6\n1920 1080\n255\n"));
    EXPECT_EQ(ppm->header.size(), 17u);
    EXPECT_EQ(ppm->data.size(), 1920u * 1080u * 3u);
}

TEST(ImageCodec, RawIsBottomRowFirstWithNoHeader) {
    const auto raw = EncodeRaw(FourColours());
    ASSERT_TRUE(raw);
    EXPECT_EQ(*raw, (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
}

// The image data of a one-IDAT PNG, inflated: per row a filter byte, then the pixels.
Bytes InflatedImageData(const Bytes& png, size_t expectedSize) {
    // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum; the length covers the data alone, hence the step of length + 12.
    for (size_t at = 8; at + 8 <= png.size();) {
        const size_t length = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::string(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8)) == "IDAT") {
            Bytes inflated(expectedSize);
            // Goes in as the room available and comes out as the bytes written. Data longer than
            // expected makes uncompress fail, and the result is then empty.
            uLongf size = expectedSize;
            if (uncompress(inflated.data(), &size, png.data() + at + 8, length) != Z_OK) return {};
            inflated.resize(size);
            return inflated;
        }
        at += length + 12;
    }
    return {};
}

TEST(ImageCodec, PngStoresTheTopRowFirstUnfiltered) {
    const auto png = EncodePng(FourColours());
    ASSERT_TRUE(png);
    // Two rows of one filter byte and 2 × 3 colour bytes make 14; filter 0 means the pixels are
    // stored as they are.
    EXPECT_EQ(InflatedImageData(*png, 14), (Bytes{0, 0, 0, 255, 255, 255, 255, 0, 255, 0, 0, 0, 255, 0}));
}

TEST(ImageCodec, PngRoundTripIsExactAndKeepsRowOrder) {
    const Picture picture = Noisy(67, 41);  // odd sizes: no row padding may creep in
    const auto png = EncodePng(picture);
    ASSERT_TRUE(png);
    // IHDR: bit depth 8, colour type 2 (RGB, no alpha).
    ASSERT_GT(png->size(), 26u);
    // The signature, the chunk's length and type, and the width and height fill bytes 0 to 23, so
    // the bit depth is byte 24.
    EXPECT_EQ((*png)[24], 8);
    EXPECT_EQ((*png)[25], 2);
    const auto decoded = DecodePicture(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 67);
    EXPECT_EQ(decoded->height, 41);
    EXPECT_EQ(decoded->channels, 3);
    EXPECT_EQ(decoded->pixels, picture.pixels);
}

TEST(ImageCodec, JpegRoundTripKeepsSizeColoursAndOrientation) {
    const int width = 128, height = 96;
    const auto jpeg = EncodeJpeg(Quadrants(width, height), 90);
    ASSERT_TRUE(jpeg);
    const auto decoded = DecodePicture(*jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    // The centres of the four quadrants, well away from the edges at x = 64 and y = 48 where JPEG
    // may blend colours. The tolerance of 8 allows for its loss.
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{32, 24}, {96, 24}, {32, 72}, {96, 72}}}) {
        const auto [r, g, b] = PixelAt(*decoded, x, y);
        const auto [er, eg, eb] = QuadrantColour(x, y, width, height);
        EXPECT_NEAR(r, er, 8) << x << "," << y;
        EXPECT_NEAR(g, eg, 8) << x << "," << y;
        EXPECT_NEAR(b, eb, 8) << x << "," << y;
    }
}

TEST(ImageCodec, JpegStoresTheTopRowFirst) {
    const auto jpeg = EncodeJpeg(Quadrants(64, 64), 90);
    ASSERT_TRUE(jpeg);
    // Read back by turbojpeg in the file's own order, top row first.
    tjhandle tj = tjInitDecompress();
    Bytes firstRows(64 * 64 * 3);
    // The pitch of 0 stands for tightly packed rows, so the first three bytes are the top-left
    // pixel.
    ASSERT_EQ(tjDecompress2(tj, jpeg->data(), jpeg->size(), firstRows.data(), 64, 0, 64, TJPF_RGB, 0), 0);
    tjDestroy(tj);
    EXPECT_NEAR(firstRows[0], 30, 8);  // the top-left quadrant is blue
    EXPECT_NEAR(firstRows[2], 200, 8);
}

TEST(ImageCodec, JpegQualityChangesTheEncoding) {
    const Picture picture = Noisy(160, 120);
    const auto low = EncodeJpeg(picture, 30), high = EncodeJpeg(picture, 95);
    ASSERT_TRUE(low && high);
    // Noise compresses badly at high quality, so a quality setting that is passed on must more
    // than double the size.
    EXPECT_LT(low->size() * 2, high->size());
}

TEST(ImageCodec, AlphaIsDroppedFromFourChannelPictures) {
    const Picture rgb = Noisy(33, 17);
    Picture rgba{.width = rgb.width, .height = rgb.height, .channels = 4, .pixels = {}};
    // The alpha varies from pixel to pixel, so an encoder that let it through would give different
    // bytes.
    for (size_t i = 0; i < rgb.pixels.size(); i += 3)
        rgba.pixels.insert(rgba.pixels.end(), {rgb.pixels[i], rgb.pixels[i + 1], rgb.pixels[i + 2], std::uint8_t(i)});
    EXPECT_EQ(EncodeRaw(rgba), EncodeRaw(rgb));
    EXPECT_EQ(EncodePpm(rgba)->data, EncodePpm(rgb)->data);
    EXPECT_EQ(EncodePng(rgba), EncodePng(rgb));
    EXPECT_EQ(EncodeJpeg(rgba, 80), EncodeJpeg(rgb, 80));
}

TEST(ImageCodec, EncodersRefusePicturesThatDoNotHoldTheirSize) {
    Picture shortBuffer = Quadrants(8, 8);
    shortBuffer.pixels.pop_back();
    // Its 8 bytes do match 2 × 2 × 2, so the channel count alone must cause the refusal.
    Picture twoChannels{.width = 2, .height = 2, .channels = 2, .pixels = Bytes(8)};
    for (const Picture& bad : {Picture{}, shortBuffer, twoChannels}) {
        EXPECT_FALSE(EncodePng(bad));
        EXPECT_FALSE(EncodeJpeg(bad, 90));
        EXPECT_FALSE(EncodePpm(bad));
        EXPECT_FALSE(EncodeRaw(bad));
    }
}

// Rewrites the PNG's IHDR size fields and their CRC, as a hostile file would.
Bytes PngClaimingSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        // Width is in bytes 16 to 19 and height in 20 to 23, high byte first.
        png[16 + i] = std::uint8_t(width >> (24 - 8 * i));
        png[20 + i] = std::uint8_t(height >> (24 - 8 * i));
    }
    // The checksum covers the 4-byte type and 13 bytes of data. With it renewed, a decoder cannot
    // turn the file down for a bad checksum and has to judge the size itself.
    const uLong crc = crc32(0, png.data() + 12, 17);  // chunk type and data
    for (int i = 0; i < 4; ++i) png[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
    return png;
}

// Sets the frame size in the JPEG's start-of-frame marker.
Bytes JpegClaimingSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    // Past the two marker bytes come a 2-byte length and the precision, so height starts at i + 5
    // and width at i + 7. The bound keeps i + 8 inside the buffer; without such a marker the bytes
    // come back unchanged.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = std::uint8_t(height >> 8), jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8), jpeg[i + 8] = std::uint8_t(width);
            break;
        }
    return jpeg;
}

// The size must not exceed that of the input.
Bytes Truncated(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)); }

Bytes Flipped(Bytes bytes, size_t at) {
    // XOR with a value other than zero is sure to change the byte.
    bytes[at] ^= 0x5A;
    return bytes;
}

TEST(ImageCodec, CorruptOrUnsupportedBytesDecodeToNothing) {
    const Bytes png = *EncodePng(Noisy(64, 64));
    const Bytes jpeg = *EncodeJpeg(Noisy(64, 64), 90);
    const PpmBytes ppm = *EncodePpm(Noisy(4, 4));
    Bytes ppmFile = ppm.header;
    ppmFile.insert(ppmFile.end(), ppm.data.begin(), ppm.data.end());
    // The first three bytes still look like the start of a JPEG, so the refusal has to come from
    // what follows them.
    Bytes jpegGarbage = Truncated(jpeg, 3);
    jpegGarbage.resize(4000, 0x37);
    // Byte 30 lies in the header's checksum, at 29 to 32, so that case leaves the header fields
    // intact. The claimed 100000 × 100000 would need 30 GB at three bytes a pixel, and 60000 ×
    // 60000 about 10.8 GB. The PPM is whole and undamaged: it is a format that is written but not
    // read.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"png signature only", Truncated(png, 8)},
        {"png cut in its header", Truncated(png, 20)},
        {"png cut in its data", Truncated(png, png.size() / 2)},
        {"png header checksum wrong", Flipped(png, 30)},
        {"png data damaged", Flipped(png, png.size() / 2)},
        {"png claiming 100000 x 100000", PngClaimingSize(png, 100000, 100000)},
        {"jpeg marker then garbage", jpegGarbage},
        {"jpeg cut in its header", Truncated(jpeg, 100)},
        {"jpeg cut in its data", Truncated(jpeg, jpeg.size() / 2)},
        {"jpeg claiming 60000 x 60000", JpegClaimingSize(jpeg, 60000, 60000)},
        {"ppm", ppmFile},
        {"text", AsBytes("not a picture at all")},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(DecodePicture(bytes)) << name;
    // Each decoder also refuses a valid file of the other format.
    EXPECT_FALSE(DecodePng(jpeg));
    EXPECT_FALSE(DecodeJpeg(png));
}

}  // namespace
}  // namespace kw
