#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kw {

// An 8-bit picture in memory: rows from the bottom up (as GL reads them back),
// each pixel `channels` bytes (3: RGB, 4: RGBA).
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    size_t rowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(channels); }
    const std::uint8_t* row(int y) const { return pixels.data() + rowBytes() * static_cast<size_t>(y); }
};

// A picture shown by an image widget, with its pivot and scale.
struct Sprite {
    std::shared_ptr<const Picture> picture;
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
};

}  // namespace kw
