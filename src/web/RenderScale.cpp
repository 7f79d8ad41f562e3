#include <algorithm>
#include <cmath>

#include "desktop/RenderScale.h"

namespace kw {
namespace {

// The scene's pixels a frame can shade in time in a browser's software WebGL (and on a
// phone's GPU); a dense phone screen has three times as many.
constexpr double kScenePixels = 1280.0 * 720.0;

}  // namespace

float RenderScaleFor(glm::ivec2 drawable) {
    const double pixels = static_cast<double>(drawable.x) * static_cast<double>(drawable.y);
    if (pixels <= kScenePixels) return 1.0f;
    return static_cast<float>(std::sqrt(kScenePixels / pixels));
}

}  // namespace kw
