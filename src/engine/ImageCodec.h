#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/Picture.h"

namespace kw {

using Bytes = std::vector<std::uint8_t>;

// Encoders take a picture of 3 (RGB) or 4 (RGBA, alpha dropped) channels whose
// pixel buffer matches its size; anything else gives no bytes. Every file
// holds 8-bit RGB only.

// PNG tuned for speed over size (fastest deflate, no row filter): libpng's
// defaults take several times longer on a full-HD capture.
std::optional<Bytes> EncodePng(const Picture& picture);

// JPEG, 4:2:0, `quality` 1..100 (clamped).
std::optional<Bytes> EncodeJpeg(const Picture& picture, int quality);

// Binary PPM: the header and the rows (top row first) as two buffers, so the
// writer can put them into the file one after the other without a copy.
struct PpmBytes {
    Bytes header;
    Bytes data;
};
std::optional<PpmBytes> EncodePpm(const Picture& picture);

// The RGB bytes as they are held: bottom row first, no header.
std::optional<Bytes> EncodeRaw(const Picture& picture);

// Decoders: a 3-channel picture with rows bottom-up, or nothing for corrupt,
// truncated or oversized input: bad bytes never throw or abort.
std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes);
std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes);
// PNG or JPEG, told apart by their leading signature bytes.
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes);
// The same, read from a file; nothing when it cannot be read either.
std::optional<Picture> DecodePictureFile(const std::filesystem::path& path);

}  // namespace kw
