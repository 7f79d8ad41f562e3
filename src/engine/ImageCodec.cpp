/*
 * Converts between pictures stored bottom row first and PNG, JPEG, PPM or headerless RGB bytes.
 * Encoders first check the picture's channels and buffer size; decoders check the header's
 * dimensions before they allocate the picture. The PNG code has two layers: the outer functions
 * own the libpng structs, the buffers and the row pointers, while the inner ones hold setjmp and
 * turn a libpng error into false. DecodePicture chooses a decoder by signature, and
 * DecodePictureFile hands it the whole file.
 */
#include "engine/ImageCodec.h"

#include <fmt/format.h>
#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace kw {

namespace {

// Bounds what a decoder allocates for a picture whose header claims a huge size
// (8K UHD fits); corrupt headers must not exhaust memory.
constexpr int kMaxDecodedSide = 16384;
// This is 33,554,432 pixels, about 96 MiB at three bytes each. 7680 x 4320 = 33,177,600 fits,
// while 16384 x 16384 fails although each side passes.
constexpr long long kMaxDecodedPixels = 1LL << 25;

// The encoders walk `height` rows of rowBytes() through raw pointers, so a buffer of another size
// would send them out of bounds.
bool IsEncodable(const Picture& picture) {
    return !picture.empty() && (picture.channels == 3 || picture.channels == 4) &&
           picture.pixels.size() == picture.rowBytes() * static_cast<size_t>(picture.height);
}

// The sides are tested before the product, which is then at most 2^28.
bool IsDecodableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxDecodedSide && height <= kMaxDecodedSide &&
           width * height <= kMaxDecodedPixels;
}

Picture MakeRgbPicture(int width, int height) {
    Picture picture{.width = width, .height = height, .channels = 3, .pixels = {}};
    picture.pixels.resize(picture.rowBytes() * static_cast<size_t>(height));
    return picture;
}

void AppendRgbRow(Bytes& out, const Picture& picture, int y) {
    const std::uint8_t* pixel = picture.row(y);
    if (picture.channels == 3) {
        out.insert(out.end(), pixel, pixel + picture.rowBytes());
        return;
    }
    // Copies three bytes and steps over four, which leaves alpha out.
    for (int x = 0; x < picture.width; ++x, pixel += picture.channels) out.insert(out.end(), pixel, pixel + 3);
}

// ---- PNG: libpng reports errors by longjmp to the frame that called setjmp.
// The functions holding setjmp own no objects with destructors; their callers do.

[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngIgnoreWarning(png_structp, png_const_charp) {}

struct PngSink {
    Bytes bytes;
    bool failed = false;
};

void AppendToSink(png_structp png, png_bytep data, size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    // After a failed append, later chunks are dropped while libpng carries on; WritePng reports
    // the failure at its end.
    if (sink->failed) return;
    try {
        sink->bytes.insert(sink->bytes.end(), data, data + size);
    } catch (const std::bad_alloc&) {
        sink->failed = true;  // no exception may cross libpng's C frames
    }
}

void FlushNothing(png_structp) {}

struct PngSource {
    std::span<const std::uint8_t> rest;
};

void ReadFromSource(png_structp png, png_bytep out, size_t size) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp of the running Read function, so the copy
    // below never reads past the input.
    if (size > source->rest.size()) png_error(png, "truncated");
    std::memcpy(out, source->rest.data(), size);
    source->rest = source->rest.subspan(size);
}

bool WritePng(png_structp png, png_infop info, const Picture& picture, PngSink& sink,
              std::vector<png_bytep>& rows) {
    // setjmp gives 0 when it is set up and nonzero when PngFail jumps back, so a libpng error in
    // the calls below ends as false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &sink, AppendToSink, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // Comes after png_write_info, once libpng has taken the type as RGB; it then reads four-byte
    // pixels from the rows and writes three.
    if (picture.channels == 4) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the alpha byte
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return !sink.failed;
}

bool ReadPngHeader(png_structp png, png_infop info, PngSource& source) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadFromSource);
    // libpng refuses longer sides while it reads the header; the pixel count is left to DecodePng.
    png_set_user_limits(png, kMaxDecodedSide, kMaxDecodedSide);
    png_read_info(png, info);
    // Whatever the stored form (palette, grey, 16-bit, alpha), read 8-bit RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Interlaced files take several passes over the rows, which has to be requested before the
    // update below settles the output format.
    png_set_interlace_handling(png);
    // Applies the transforms to `info`, so the check below judges the output form: a 16-bit grey
    // file with alpha now counts as 3 channels of 8 bits. Rows of another form would not fit the
    // RGB picture that DecodePng allocates.
    png_read_update_info(png, info);
    return png_get_channels(png, info) == 3 && png_get_bit_depth(png, info) == 8;
}

bool ReadPngRows(png_structp png, png_infop info, std::vector<png_bytep>& rows) {
    // The jump target is set again because the one from ReadPngHeader belongs to a call that has
    // returned.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    return true;
}

// Row pointers for libpng, which goes top row first, into bottom-up storage.
std::vector<png_bytep> TopDownRows(const Picture& picture) {
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    // For a height of 3 the pointers go to stored rows 2, 1, 0. The const is cast away because
    // decoding writes through these pointers; encoding only reads.
    for (int i = 0; i < picture.height; ++i)
        rows[static_cast<size_t>(i)] = const_cast<png_bytep>(picture.row(picture.height - 1 - i));
    return rows;
}

// ---- JPEG

class TurboJpeg {
public:
    // Takes ownership of the handle, which is null when turbojpeg could not create one; callers
    // test get() first.
    explicit TurboJpeg(tjhandle handle) : handle_(handle) {}
    ~TurboJpeg() {
        if (handle_) tjDestroy(handle_);
    }
    // A copy would destroy the same handle twice.
    TurboJpeg(const TurboJpeg&) = delete;
    TurboJpeg& operator=(const TurboJpeg&) = delete;
    tjhandle get() const { return handle_; }

private:
    tjhandle handle_;
};

}  // namespace

std::optional<Bytes> EncodePng(const Picture& picture) {
    if (!IsEncodable(picture)) return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSink sink;
    std::vector<png_bytep> rows = TopDownRows(picture);
    const bool written = info && WritePng(png, info, picture, sink, rows);
    // Runs after success and failure alike, and libpng accepts null pointers here.
    png_destroy_write_struct(&png, &info);
    if (!written) return std::nullopt;
    // A member is not moved implicitly on return; without std::move the whole file would be
    // copied.
    return std::move(sink.bytes);
}

std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes) {
    // The length is tested first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The source starts at the signature again, since libpng reads and checks it itself.
    PngSource source{bytes};
    std::optional<Picture> result;
    if (info && ReadPngHeader(png, info, source)) {
        const auto width = static_cast<long long>(png_get_image_width(png, info));
        const auto height = static_cast<long long>(png_get_image_height(png, info));
        if (IsDecodableSize(width, height)) {
            Picture picture = MakeRgbPicture(static_cast<int>(width), static_cast<int>(height));
            std::vector<png_bytep> rows = TopDownRows(picture);
            // If the rows fail midway, the partly filled picture is dropped and the result stays
            // empty.
            if (ReadPngRows(png, info, rows)) result = std::move(picture);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

std::optional<Bytes> EncodeJpeg(const Picture& picture, int quality) {
    if (!IsEncodable(picture)) return std::nullopt;
    TurboJpeg compressor(tjInitCompress());
    if (!compressor.get()) return std::nullopt;
    // Starting from null makes turbojpeg allocate the output, so it has to be released with
    // tjFree, after a failure too.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // RGBX treats the fourth byte as padding, so alpha stays out of the file.
    const int pixelFormat = picture.channels == 4 ? TJPF_RGBX : TJPF_RGB;
    // A pitch of 0 means that rows follow each other without gaps.
    const int status = tjCompress2(compressor.get(), picture.pixels.data(), picture.width, 0, picture.height,
                                   pixelFormat, &buffer, &size, TJSAMP_420, std::clamp(quality, 1, 100),
                                   TJFLAG_BOTTOMUP);
    std::optional<Bytes> result;
    if (status == 0) result.emplace(buffer, buffer + size);
    tjFree(buffer);
    return result;
}

std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes) {
    TurboJpeg decompressor(tjInitDecompress());
    if (!decompressor.get() || bytes.empty()) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decompressor.get(), bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colorspace) != 0 ||
        !IsDecodableSize(width, height))
        return std::nullopt;
    Picture picture = MakeRgbPicture(width, height);
    // A truncated file gives only a warning, which fails as well: stop at it
    // rather than fill the rest with grey.
    if (tjDecompress2(decompressor.get(), bytes.data(), bytes.size(), picture.pixels.data(), width, 0, height,
                      TJPF_RGB, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0)
        return std::nullopt;
    return picture;
}

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};
    // The length tests guard the signature reads, so input shorter than three bytes matches
    // neither format.
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes);
    if (bytes.size() >= 3 && std::equal(kJpegStart, kJpegStart + 3, bytes.begin())) return DecodeJpeg(bytes);
    return std::nullopt;
}

std::optional<PpmBytes> EncodePpm(const Picture& picture) {
    if (!IsEncodable(picture)) return std::nullopt;
    PpmBytes ppm;
    // A 640 x 480 picture gets the 15 bytes "P6\n640 480\n255\n"; 255 is the largest sample value.
    const std::string header = fmt::format("P6\n{} {}\n255\n", picture.width, picture.height);
    ppm.header.assign(header.begin(), header.end());
    // Reserving the exact size avoids regrowing while rows are appended, pixel by pixel for four
    // channels.
    ppm.data.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    // Counts down because the top row is stored last.
    for (int y = picture.height - 1; y >= 0; --y) AppendRgbRow(ppm.data, picture, y);
    return ppm;
}

std::optional<Bytes> EncodeRaw(const Picture& picture) {
    if (!IsEncodable(picture)) return std::nullopt;
    Bytes raw;
    raw.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    for (int y = 0; y < picture.height; ++y) AppendRgbRow(raw, picture, y);
    return raw;
}

std::optional<Picture> DecodePictureFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators skip no whitespace, so binary data arrives intact. An empty file
    // gives no bytes, which DecodePicture refuses.
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodePicture(bytes);
}

}  // namespace kw
