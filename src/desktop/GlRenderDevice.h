#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include "desktop/GlRenderTarget.h"
#include "platform/RenderDevice.h"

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
    // Makes the target and clears it once, so its memory is taken now.
    void PrepareTarget(int width, int height) override;

private:
    // The target of that size, bound; null (and nothing bound) if it cannot be made.
    GlRenderTarget* BindTarget(glm::ivec2 size);

    Engine& engine_;
    FrameRenderer& renderer_;
    std::unique_ptr<GlRenderTarget> target_;
};

}  // namespace kw
