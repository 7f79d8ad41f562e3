#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include "desktop/GlRenderTarget.h"
#include "engine/RenderDevice.h"

namespace kw {

class Engine;
class FrameRenderer;

// Renders a camera into an off-screen target (kept while the size stays the
// same) and reads it back; whatever framebuffer and viewport were bound before
// are bound again after.
class GlRenderDevice : public RenderDevice {
public:
    GlRenderDevice(Engine& engine, FrameRenderer& renderer) : engine_(engine), renderer_(renderer) {}
    bool RenderCamera(const Camera& camera, int width, int height, Picture& out) override;
    // Takes the target's colour storage on one call, its depth storage on the
    // next, and clears it then, so that its memory is there before the capture.
    bool PrepareTarget(int width, int height) override;

private:
    // The target of that size, made (with no storage yet) when it is not the
    // one kept; null if no target can have that size.
    GlRenderTarget* TargetOf(glm::ivec2 size);
    // The target of that size, whole and bound; null (and nothing bound) if it cannot be made.
    GlRenderTarget* BindTarget(glm::ivec2 size);

    Engine& engine_;
    FrameRenderer& renderer_;
    std::unique_ptr<GlRenderTarget> target_;
    bool targetCleared_ = false;  // by PrepareTarget, since it was made
};

}  // namespace kw
