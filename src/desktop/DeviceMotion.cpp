#include "desktop/DeviceMotion.h"

namespace kw {

// A desktop computer has no motion sensors of its own to attach.
DeviceMotion::DeviceMotion(MotionFeed&) {}
DeviceMotion::~DeviceMotion() = default;

}  // namespace kw
