/*
 * Stands in for a real renderer by filling the picture with a gradient computed from the camera's
 * position and yaw alone.
 */
#include "engine/RenderDevice.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace kw {

bool HeadlessRenderDevice::RenderCamera(const Camera& camera, int width, int height, Picture& out) {
    // Refused before `out` or the render count changes.
    if (width <= 0 || height <= 0) return false;
    ++renders_;
    const glm::vec3 p = camera.transform().position();
    // A hundredth of a unit moves the channel by one step: x = 0.05 shifts red by 5.
    const int shiftR = static_cast<int>(std::lround(p.x * 100.0f));
    const int shiftG = static_cast<int>(std::lround(p.y * 100.0f));
    const int shiftB = static_cast<int>(std::lround(p.z * 100.0f + camera.transform().eulerAngles().y));
    out.width = width;
    out.height = height;
    out.channels = 3;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::uint8_t* px = out.pixels.data();
    // The casts wrap at 256: a gradient value of 128 with a shift of 200 is stored as 72.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            *px++ = static_cast<std::uint8_t>(x * 256 / width + shiftR);
            *px++ = static_cast<std::uint8_t>(y * 256 / height + shiftG);
            *px++ = static_cast<std::uint8_t>((x + y) / 4 + shiftB);
        }
    return true;
}

}  // namespace kw
