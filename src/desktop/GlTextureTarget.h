#pragma once
#include <glm/vec2.hpp>

namespace kw {

// An off-screen framebuffer whose colour is a texture (8-bit RGBA, linear filtering,
// clamped), with a 24-bit depth buffer: a picture drawn here is then drawn stretched.
class GlTextureTarget {
public:
    explicit GlTextureTarget(glm::ivec2 size);
    GlTextureTarget(const GlTextureTarget&) = delete;
    GlTextureTarget& operator=(const GlTextureTarget&) = delete;
    ~GlTextureTarget();

    glm::ivec2 size() const { return size_; }
    unsigned texture() const { return texture_; }
    // Draws go here (and the viewport covers it) until another framebuffer is bound.
    void Bind() const;

private:
    glm::ivec2 size_;
    unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
};

}  // namespace kw
