#pragma once
#include <cstdint>

namespace kw {

// An 8-bit RGBA colour, as widgets store their colours and tints.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    static constexpr Color32 White() { return {255, 255, 255, 255}; }
    static constexpr Color32 Gray() { return {128, 128, 128, 255}; }
    static constexpr Color32 Black() { return {0, 0, 0, 255}; }
    static constexpr Color32 Clear() { return {0, 0, 0, 0}; }
};

// Channel by channel, as a tint darkens what it is laid over.
constexpr Color32 operator*(Color32 x, Color32 y) {
    auto mul = [](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>((p * q + 127) / 255); };
    return {mul(x.r, y.r), mul(x.g, y.g), mul(x.b, y.b), mul(x.a, y.a)};
}

}  // namespace kw
