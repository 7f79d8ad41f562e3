/*
 * Makes an off-screen framebuffer in steps and reads pixels back. TakeStorage gives the colour
 * buffer its memory on the first call and the depth buffer on the second, which also attaches both
 * and checks the result, so complete() is false until then. ReadPixels reads whichever framebuffer
 * is bound, not a particular target.
 */
#include "desktop/GlRenderTarget.h"

#include <epoxy/gl.h>

#include "engine/Picture.h"

namespace kw {

GlRenderTarget::GlRenderTarget(glm::ivec2 size, Storage storage) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    if (storage == Storage::AtOnce) TakeAllStorage();
}

bool GlRenderTarget::TakeStorage() {
    if (buffersStored_ == 2) return true;
    const bool colour = buffersStored_++ == 0;
    glBindRenderbuffer(GL_RENDERBUFFER, colour ? color_ : depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, colour ? GL_RGBA8 : GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (colour) return false;
    // Stays bound on return, so a caller that needs the former framebuffer has to note it first.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return true;
}

GlRenderTarget::~GlRenderTarget() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (static_cast<unsigned>(bound) == framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void ReadPixels(glm::ivec2 size, Picture& out) {
    out.width = size.x;
    out.height = size.y;
    out.channels = 3;
    out.pixels.resize(out.rowBytes() * static_cast<size_t>(size.y));
    // By default rows are padded to 4 bytes: at width 5, a row of 15 bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, out.pixels.data());
}

}  // namespace kw
