#pragma once
#include "engine/Picture.h"

namespace kw {

class Camera;

// The seam for drawing a camera's view into a picture (a selfie). The desktop
// draws the scene with OpenGL; headless runs use HeadlessRenderDevice.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Renders the scene as `camera` sees it into an off-screen target of
    // width × height pixels and reads it back into `out`: RGB, rows from the
    // bottom up. False (and `out` untouched) if it cannot.
    virtual bool RenderCamera(const Camera& camera, int width, int height, Picture& out) = 0;
    // Makes a piece of the off-screen target of width × height now, ahead of
    // the first RenderCamera of that size, so that no one frame pays for all of
    // it. Call once a frame until it returns true.
    virtual bool PrepareTarget(int /*width*/, int /*height*/) { return true; }
};

// Draws no scene, but gives every render real, varied bytes: a gradient across
// the picture shifted by where the camera stands and which way it faces, so the
// same view always gives the same picture and another view another one.
class HeadlessRenderDevice : public RenderDevice {
public:
    bool RenderCamera(const Camera& camera, int width, int height, Picture& out) override;
    long renders() const { return renders_; }

private:
    long renders_ = 0;
};

}  // namespace kw
