/*
 * Builds a frame in two layers: with a main camera, CollectScene fills scene_ and the mesh pass
 * draws it, then the canvases go on top. At full render scale the scene lands straight in the
 * bound framebuffer; below that it goes into sceneTarget_, whose texture is handed to the canvases
 * as their backdrop. Frames without a camera are used to make the mesh pass and warm it up step by
 * step.
 */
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

// atlas_ must stay declared before canvases_: members are made in that order, and canvases_ is
// given the pointer atlas_ holds.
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
    DrawScene(engine, camera, size, glm::mat4(1.0f));
}

void FrameRenderer::DrawScene(Engine& engine, const Camera& camera, glm::ivec2 size, const glm::mat4& clipTurn) {
    CollectScene(engine, camera, size, scene_);
    // scene_ outlives the frame, so the turn is set anew on each call, identity included.
    scene_.clipTurn = clipTurn;
    Meshes().Draw(scene_);
}

unsigned FrameRenderer::DrawSceneSmall(Engine& engine, const Camera& camera, const ScreenTurn& turn, float renderScale) {
    GLint window = 0;
    // Read before the target is made, as its constructor leaves its own framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    // Rounds to the nearest pixel and keeps each side at least 1: 1280x720 at 0.75 gives 960x540,
    // 10x1 at 0.3 gives 3x1.
    const glm::ivec2 small = glm::max(glm::ivec2(glm::vec2(turn.logicalSize()) * renderScale + 0.5f), glm::ivec2(1));
    if (!sceneTarget_ || sceneTarget_->size() != small) sceneTarget_ = std::make_unique<GlTextureTarget>(small);
    sceneTarget_->Bind();
    Clear(small);
    DrawScene(engine, camera, small, glm::mat4(1.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    glViewport(0, 0, turn.window().x, turn.window().y);
    return sceneTarget_->texture();
}

MeshPass& FrameRenderer::Meshes() {
    if (!meshes_) meshes_ = std::make_unique<MeshPass>();
    return *meshes_;
}

void FrameRenderer::WarmUpMeshes() {
    const bool made = meshes_ != nullptr;
    MeshPass& meshes = Meshes();
    // `made` was read before Meshes(), so the call that creates the pass warms up nothing; later
    // calls run step 0, 1, 2 and on, until WarmUp returns false and -1 ends it.
    if (made && warmUpStep_ >= 0 && !meshes.WarmUp(warmUpStep_++)) warmUpStep_ = -1;
}

void FrameRenderer::DrawFrame(Engine& engine, const ScreenTurn& turn, float renderScale) {
    const glm::ivec2 window = turn.window();
    unsigned backdrop = 0;
    if (const Camera* camera = Camera::main(engine)) {
        if (renderScale < 1.0f) {
            backdrop = DrawSceneSmall(engine, *camera, turn, renderScale);
        } else {
            Clear(window);
            DrawScene(engine, *camera, turn.logicalSize(), turn.ClipFromLogical());
        }
    } else {
        // Scenes without a camera (the splash) lend their frames after the
        // first: one to make the mesh pass, then one for each pipeline, so that
        // the first 3D scene's frame is not the one that compiles them.
        if (drawn_ > 0) WarmUpMeshes();
        Clear(window);
        // No scene is collected on this path, so the lists are emptied by hand; lastScene() would
        // otherwise still hold the last camera's shapes.
        scene_.shapes.clear();
        scene_.shadows.clear();
    }
    canvases_.Draw(engine, turn.logicalSize(), glm::mat2(turn.ClipFromLogical()), backdrop);
    ++drawn_;
}

}  // namespace kw
