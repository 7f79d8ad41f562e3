#include <algorithm>
#include <cmath>

#include "desktop/RenderScale.h"

namespace kw {
namespace {

// The scene's pixels drawn at full size: a phone's whole screen at a pixel ratio of 3
// (1170 x 2532) fits. Measured in software WebGL, stretching a smaller scene over such a
// screen cost more than drawing it whole (frame p99 18-22 ms against 9-16 ms), so only a
// larger drawing buffer (a tablet, a 4K window) has its scene drawn smaller.
constexpr double kScenePixels = 2560.0 * 1440.0;

}  // namespace

float RenderScaleFor(glm::ivec2 drawable) {
    const double pixels = static_cast<double>(drawable.x) * static_cast<double>(drawable.y);
    if (pixels <= kScenePixels) return 1.0f;
    return static_cast<float>(std::sqrt(kScenePixels / pixels));
}

}  // namespace kw
