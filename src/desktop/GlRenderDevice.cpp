#include "desktop/GlRenderDevice.h"

#include <epoxy/gl.h>

#include "desktop/FrameRenderer.h"

namespace kw {

bool GlRenderDevice::RenderCamera(const Camera& camera, int width, int height, Picture& out) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;
    // Making a target binds it, so what was bound is noted first.
    GLint previous = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    auto restore = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    };
    const glm::ivec2 size(width, height);
    if (!target_ || target_->size() != size) target_ = std::make_unique<GlRenderTarget>(size);
    if (!target_->complete()) {
        target_.reset();
        restore();
        return false;
    }
    target_->Bind();
    renderer_.DrawCamera(engine_, camera, size);
    ReadPixels(size, out);
    restore();
    return true;
}

}  // namespace kw
