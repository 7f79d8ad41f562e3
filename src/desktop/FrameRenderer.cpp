#include "desktop/FrameRenderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "desktop/FontLocator.h"
#include "desktop/SceneCollector.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace kw {
namespace {

// Every Chinese label of the game must draw from the one font.
constexpr const char* kCoverageSample = "开始游戏设置关卡完成失败商店中文";

}  // namespace

LabelFont OpenLabelFont() {
    LabelFont font;
    const std::optional<FontFace> face = FindChineseFont(kCoverageSample);
    if (!face) {
        font.problem = "No installed font covers Chinese (install fonts-wqy-microhei): labels are not drawn";
        return font;
    }
    std::string error;
    font.atlas = GlyphAtlas::Open(*face, error);
    if (!font.atlas) font.problem = fmt::format("Cannot open font {}: {}", face->file, error);
    return font;
}

FrameRenderer::FrameRenderer(Log& log, LabelFont font) : atlas_(std::move(font.atlas)), canvases_(atlas_.get()) {
    if (!font.problem.empty()) log.Write(font.problem);
}

void FrameRenderer::Clear(glm::ivec2 size) const {
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.62f, 0.74f, 0.86f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrameRenderer::DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 size) {
    Clear(size);
    CollectScene(engine, camera, size, scene_);
    Meshes().Draw(scene_);
}

MeshPass& FrameRenderer::Meshes() {
    if (!meshes_) meshes_ = std::make_unique<MeshPass>();
    return *meshes_;
}

void FrameRenderer::WarmUpMeshes() {
    const bool made = meshes_ != nullptr;
    MeshPass& meshes = Meshes();
    if (made && warmUpStep_ >= 0 && !meshes.WarmUp(warmUpStep_++)) warmUpStep_ = -1;
}

void FrameRenderer::DrawFrame(Engine& engine, glm::ivec2 viewport) {
    if (const Camera* camera = Camera::main(engine)) {
        DrawCamera(engine, *camera, viewport);
    } else {
        // Scenes without a camera (the splash) lend their frames after the
        // first: one to make the mesh pass, then one for each pipeline, so that
        // the first 3D scene's frame is not the one that compiles them.
        if (drawn_ > 0) WarmUpMeshes();
        Clear(viewport);
        scene_.shapes.clear();
        scene_.shadows.clear();
    }
    canvases_.Draw(engine, viewport);
    ++drawn_;
}

}  // namespace kw
