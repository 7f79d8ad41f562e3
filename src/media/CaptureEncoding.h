#pragma once
#include <optional>

#include "engine/ImageCodec.h"
#include "engine/Picture.h"

namespace kw {

// The formats of the selfie files (ScreenRecorder::Format), by their numbers.
enum class CaptureFormat { RAW = 0, JPG = 1, PNG = 2, PPM = 3 };

// The format's file extension: its name in lower case.
const char* FileExtension(CaptureFormat format);

// A capture's file: the header (PPM's alone) and the data, whose size is the one logged.
struct EncodedCapture {
    Bytes header;
    Bytes data;
};

// None when `picture` cannot be encoded in `format`.
std::optional<EncodedCapture> EncodeCapture(const Picture& picture, CaptureFormat format, int jpegQuality);

}  // namespace kw
