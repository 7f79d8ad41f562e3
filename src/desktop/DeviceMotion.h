#pragma once

namespace kw {

class MotionFeed;

// The motion sensors of the device the game runs on, where it has its own (a
// phone's, which a browser reads), feeding the motion feed while this lives.
// A desktop computer has none of its own: a controller's sensors come through
// DesktopInput; the web build gives its own file for this (src/web).
class DeviceMotion {
public:
    explicit DeviceMotion(MotionFeed& feed);
    ~DeviceMotion();
    DeviceMotion(const DeviceMotion&) = delete;
    DeviceMotion& operator=(const DeviceMotion&) = delete;
};

}  // namespace kw
