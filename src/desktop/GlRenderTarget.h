#pragma once
#include <glm/vec2.hpp>

namespace kw {

struct Picture;

// An off-screen framebuffer: 8-bit RGBA colour and a 24-bit depth buffer.
class GlRenderTarget {
public:
    // Whether the buffers' storage is taken by the constructor, or one buffer
    // a TakeStorage call: on the software renderer each buffer of a full-HD
    // target is 8 MB that it zero-fills, too much for one frame beside its work.
    enum class Storage { AtOnce, ABufferACall };

    explicit GlRenderTarget(glm::ivec2 size, Storage storage = Storage::AtOnce);
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // Takes the storage of the next buffer (colour, then depth); true once both have theirs.
    bool TakeStorage();
    // Takes whatever storage is still missing.
    void TakeAllStorage() {
        while (!TakeStorage()) {
        }
    }
    // Both buffers have their storage and make a framebuffer that can be drawn to.
    bool complete() const { return complete_; }
    glm::ivec2 size() const { return size_; }
    // Draws go here (and the viewport covers it) until another framebuffer is bound.
    void Bind() const;

private:
    glm::ivec2 size_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int buffersStored_ = 0;
    bool complete_ = false;
};

// The pixels of the bound framebuffer's `size` from its lower-left corner as
// RGB, rows bottom-up, tightly packed.
void ReadPixels(glm::ivec2 size, Picture& out);

}  // namespace kw
