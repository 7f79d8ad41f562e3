#include "desktop/GlRenderDevice.h"

#include <epoxy/gl.h>

#include "desktop/FrameRenderer.h"

namespace kw {

namespace {

// Notes the bound framebuffer and viewport, and binds them again when it goes.
class BindingKeeper {
public:
    BindingKeeper() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    ~BindingKeeper() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }
    BindingKeeper(const BindingKeeper&) = delete;
    BindingKeeper& operator=(const BindingKeeper&) = delete;

private:
    GLint framebuffer_ = 0, viewport_[4] = {};
};

}  // namespace

GlRenderTarget* GlRenderDevice::TargetOf(glm::ivec2 size) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) return nullptr;
    if (!target_ || target_->size() != size) {
        target_ = std::make_unique<GlRenderTarget>(size, GlRenderTarget::Storage::ABufferACall);
        targetCleared_ = false;
    }
    return target_.get();
}

GlRenderTarget* GlRenderDevice::BindTarget(glm::ivec2 size) {
    GlRenderTarget* target = TargetOf(size);
    if (!target) return nullptr;
    target->TakeAllStorage();
    if (!target->complete()) {
        target_.reset();
        return nullptr;
    }
    target->Bind();
    return target;
}

bool GlRenderDevice::RenderCamera(const Camera& camera, int width, int height, Picture& out) {
    // Making a target binds it, so what was bound is noted first.
    const BindingKeeper keeper;
    const glm::ivec2 size(width, height);
    if (!BindTarget(size)) return false;
    renderer_.DrawCamera(engine_, camera, size);
    ReadPixels(size, out);
    return true;
}

bool GlRenderDevice::PrepareTarget(int width, int height) {
    // Making a target binds it, so what was bound is noted first.
    const BindingKeeper keeper;
    GlRenderTarget* target = TargetOf({width, height});
    if (!target || targetCleared_) return true;  // nothing (more) to prepare: a capture of that size says so
    if (!target->TakeStorage()) return false;
    if (!BindTarget({width, height})) return true;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    targetCleared_ = true;
    return true;
}

}  // namespace kw
