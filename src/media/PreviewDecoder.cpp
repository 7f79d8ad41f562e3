#include "media/PreviewDecoder.h"

#include "engine/ImageCodec.h"
#include "engine/PictureShrink.h"

namespace kw {

namespace {

// The preview panel is 800×450 pixels at 1280×720, 1200×675 at full HD: a
// bigger picture is shown from a 960×540 copy, whose texture goes up to the GPU
// within one frame's share (the whole picture's took four frames, the first 7 ms).
constexpr int kPreviewWidth = 960;
constexpr int kPreviewHeight = 540;

}  // namespace

std::optional<Picture> DecodePreview(const std::filesystem::path& path) {
    std::optional<Picture> picture = DecodePictureFile(path);
    if (picture) picture = Shrink(*picture, kPreviewWidth, kPreviewHeight);
    return picture;
}

std::shared_ptr<PreviewDecoding> PreviewDecoder::TryDecode(std::string path) {
    auto decoding = std::make_shared<PreviewDecoding>();
    decoding->path = std::move(path);
    const bool queued = worker_.TrySubmit([decoding] {
        decoding->picture = DecodePreview(decoding->path);
        decoding->done.store(true, std::memory_order_release);
    });
    return queued ? decoding : nullptr;
}

}  // namespace kw
