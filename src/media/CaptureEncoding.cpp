/*
 * Turns a picture into the bytes of a file in the chosen format, and names that format's
 * extension.
 */
#include "media/CaptureEncoding.h"

namespace kw {

const char* FileExtension(CaptureFormat format) {
    switch (format) {
        case CaptureFormat::RAW: return "raw";
        case CaptureFormat::JPG: return "jpg";
        case CaptureFormat::PNG: return "png";
        case CaptureFormat::PPM: return "ppm";
    }
    // Reached only by a number outside the enum, cast to it.
    return "raw";
}

std::optional<EncodedCapture> EncodeCapture(const Picture& picture, CaptureFormat format, int jpegQuality) {
    std::optional<Bytes> data;
    switch (format) {
        case CaptureFormat::PPM:
            // PPM returns at once because its encoder gives header and data apart; the other
            // formats share the exit below with an empty header.
            if (auto ppm = EncodePpm(picture)) return EncodedCapture{std::move(ppm->header), std::move(ppm->data)};
            return std::nullopt;
        case CaptureFormat::PNG: data = EncodePng(picture); break;
        case CaptureFormat::JPG: data = EncodeJpeg(picture, jpegQuality); break;
        case CaptureFormat::RAW: data = EncodeRaw(picture); break;
    }
    if (!data) return std::nullopt;
    return EncodedCapture{{}, std::move(*data)};
}

}  // namespace kw
