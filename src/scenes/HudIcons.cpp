#include "scenes/HudIcons.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kw {

namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per pixel side, so edges come out smooth

// A white picture whose alpha is how much of each pixel `inside` covers, for
// points in a square from -1 to 1 (y up).
std::shared_ptr<const Picture> Draw(const std::function<bool(glm::vec2)>& inside) {
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = kSize;
    picture->channels = 4;
    picture->pixels.assign(static_cast<std::size_t>(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize; ++y)  // rows from the bottom up
        for (int x = 0; x < kSize; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize * 2 - 1,
                                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize * 2 - 1);
                    covered += inside(p) ? 1 : 0;
                }
            picture->pixels[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] =
                static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
        }
    return picture;
}

// Whether `p` lies within `halfWidth` of the segment from `a` to `b`.
bool NearSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab) <= halfWidth;
}

}  // namespace

std::shared_ptr<const Picture> StopwatchPicture() {
    return Draw([](glm::vec2 p) {
        const glm::vec2 centre(0, -0.12f);
        const float r = glm::distance(p, centre);
        const bool ring = r <= 0.8f && r >= 0.64f;
        const bool crown = std::abs(p.x) <= 0.12f && p.y >= 0.66f && p.y <= 0.9f;
        const bool hands = NearSegment(p, centre, centre + glm::vec2(0, 0.5f), 0.07f) ||
                           NearSegment(p, centre, centre + glm::vec2(0.33f, 0.2f), 0.07f);
        return ring || crown || hands;
    });
}

std::shared_ptr<const Picture> MapPinPicture() {
    return Draw([](glm::vec2 p) {
        const glm::vec2 head(0, 0.3f);
        constexpr float kRadius = 0.6f;
        const float r = glm::distance(p, head);
        if (r <= 0.24f) return false;  // the hole in the head
        if (r <= kRadius) return true;
        // The point: between the head's tangents, down to the tip.
        const float tipY = -0.95f;
        if (p.y > head.y || p.y < tipY) return false;
        const float halfWidth = kRadius * 0.82f * (p.y - tipY) / (head.y - tipY);
        return std::abs(p.x) <= halfWidth;
    });
}

}  // namespace kw
