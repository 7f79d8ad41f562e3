/*
 * Pairs a colour texture with a depth renderbuffer in one framebuffer, so that a scene drawn into
 * it can be sampled afterwards.
 */
#include "desktop/GlTextureTarget.h"

#include <epoxy/gl.h>

#include "desktop/UiBatch.h"
#include "engine/Picture.h"

namespace kw {

GlTextureTarget::GlTextureTarget(glm::ivec2 size) : size_(size) {
    // Gives NewPictureTexture the size and channel count only; no pixels are set, as drawing fills
    // the texture.
    Picture shape;
    shape.width = size.x;
    shape.height = size.y;
    shape.channels = 4;
    texture_ = NewPictureTexture(shape);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    // Left bound at the end, so whoever makes a target reads the former binding beforehand, as
    // DrawSceneSmall does.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

GlTextureTarget::~GlTextureTarget() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (static_cast<unsigned>(bound) == framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_);
}

void GlTextureTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

}  // namespace kw
