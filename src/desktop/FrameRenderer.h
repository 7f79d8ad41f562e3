#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "desktop/CanvasRenderer.h"
#include "desktop/GlyphAtlas.h"
#include "desktop/GlTextureTarget.h"
#include "desktop/MeshPass.h"
#include "engine/ScreenTurn.h"

namespace kw {

class Camera;
class Engine;
class Log;

// The font the labels draw from, or why there is none. Needs no GL, and logs
// nothing, so it can be opened on another thread while the window opens.
struct LabelFont {
    std::unique_ptr<GlyphAtlas> atlas;
    std::string problem;
};
// Looks up a font that covers Chinese and opens it.
LabelFont OpenLabelFont();

// Draws a whole frame into the bound framebuffer: the scene as the main camera
// sees it (sky only when there is no camera), then every canvas over it. Needs
// a current GL context for its whole life.
class FrameRenderer {
public:
    // Without a label font, labels are not drawn and the log says why.
    FrameRenderer(Log& log, LabelFont font);
    explicit FrameRenderer(Log& log) : FrameRenderer(log, OpenLabelFont()) {}

    // Upright, into a framebuffer of the engine's screen size.
    void DrawFrame(Engine& engine, glm::ivec2 viewport) { DrawFrame(engine, ScreenTurn::Upright(viewport)); }
    // Onto a window as `turn` puts it (its logical size the engine's screen size). Below
    // a `renderScale` of 1 the scene is drawn at that share of the window's side into a
    // texture and stretched over the window as the canvases' first quad, the canvases at
    // full resolution over it: fewer pixels to shade on a dense screen, the text still sharp.
    void DrawFrame(Engine& engine, const ScreenTurn& turn, float renderScale = 1.0f);
    // The scene only, as `camera` sees it, for a picture of `size` pixels.
    void DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 size);

    GlyphAtlas* atlas() const { return atlas_.get(); }
    const MeshFrame& lastScene() const { return scene_; }
    int lastMeshDrawCount() const { return meshes_ ? meshes_->lastDrawCount() : 0; }

private:
    void Clear(glm::ivec2 size) const;
    void DrawScene(Engine& engine, const Camera& camera, glm::ivec2 size, const glm::mat4& clipTurn);
    // The scene drawn upright at `renderScale` of the logical size into a texture of its
    // own; the framebuffer bound before is bound again, its viewport `turn`'s window.
    unsigned DrawSceneSmall(Engine& engine, const Camera& camera, const ScreenTurn& turn, float renderScale);
    MeshPass& Meshes();
    void WarmUpMeshes();

    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<MeshPass> meshes_;  // made when first needed: the first frame has no 3D
    std::unique_ptr<GlTextureTarget> sceneTarget_;  // for a render scale below 1
    CanvasRenderer canvases_;
    MeshFrame scene_;  // kept between frames to reuse its storage
    long drawn_ = 0;
    int warmUpStep_ = 0;  // the mesh pass's next pipeline to warm up; -1 when all are
};

}  // namespace kw
