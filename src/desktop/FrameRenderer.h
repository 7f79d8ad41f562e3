#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include "desktop/CanvasRenderer.h"
#include "desktop/GlyphAtlas.h"
#include "desktop/MeshPass.h"

namespace kw {

class Camera;
class Engine;
class Log;

// Draws a whole frame into the bound framebuffer: the scene as the main camera
// sees it (sky only when there is no camera), then every canvas over it. Needs
// a current GL context for its whole life.
class FrameRenderer {
public:
    // Looks up a font that covers Chinese; without one, labels are not drawn
    // and the log says why.
    explicit FrameRenderer(Log& log);

    void DrawFrame(Engine& engine, glm::ivec2 viewport);
    // The scene only, as `camera` sees it, for a picture of `size` pixels.
    void DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 size);

    GlyphAtlas* atlas() const { return atlas_.get(); }
    const MeshFrame& lastScene() const { return scene_; }
    int lastMeshDrawCount() const { return meshes_.lastDrawCount(); }

private:
    void Clear(glm::ivec2 size) const;

    std::unique_ptr<GlyphAtlas> atlas_;
    MeshPass meshes_;
    CanvasRenderer canvases_;
    MeshFrame scene_;  // kept between frames to reuse its storage
};

}  // namespace kw
