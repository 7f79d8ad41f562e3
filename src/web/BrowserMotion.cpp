// The phone's motion sensors in a browser: the page (motion.js) hands each devicemotion
// event's readings over while the game reads them, and asks whether it does.
#include <emscripten.h>

#include "desktop/DeviceMotion.h"
#include "engine/MotionFeed.h"

namespace kw {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

MotionFeed* attached = nullptr;  // a page runs one game

}  // namespace

DeviceMotion::DeviceMotion(MotionFeed& feed) { attached = &feed; }

DeviceMotion::~DeviceMotion() { attached = nullptr; }

}  // namespace kw

// One devicemotion event: its time in seconds, accelerationIncludingGravity in m/s^2 and
// rotationRate in degrees a second about the device's x (beta), y (gamma) and z (alpha) axes.
extern "C" EMSCRIPTEN_KEEPALIVE void kw_motion_reading(double seconds, double ax, double ay, double az, double beta,
                                                       double gamma, double alpha) {
    using namespace kw;
    if (!attached || !attached->wanted()) return;
    // A reading is the sign of a sensor: until one comes the game says there is none.
    attached->SetSensorPresent(true);
    attached->Queue({seconds, {ax, ay, az}, glm::dvec3(beta, gamma, alpha) * kRadiansPerDegree});
}

// Whether the game reads the sensors now: the page listens to the events only then.
extern "C" EMSCRIPTEN_KEEPALIVE int kw_motion_wanted() { return kw::attached && kw::attached->wanted() ? 1 : 0; }
