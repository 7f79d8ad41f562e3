// The desktop GL calls that WebGL 2 takes otherwise (see shim/epoxy/gl.h).
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#undef glShaderSource
#undef glClientWaitSync
#undef glReadPixels

namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core";
// GLSL ES has no default precision for floats in fragment shaders, nor for the samplers.
constexpr std::string_view kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

// GLSL ES wants its #version line first, so the ES header takes the place of the desktop line
// instead of following it. A source that starts otherwise keeps its text.
void kw_web_ShaderSource(GLuint shader, GLsizei count, const GLchar* const* sources, const GLint* lengths) {
    std::vector<std::string> texts;
    for (GLsizei i = 0; i < count; ++i)
        texts.emplace_back(lengths && lengths[i] >= 0 ? std::string(sources[i], lengths[i]) : std::string(sources[i]));
    if (!texts.empty() && texts[0].starts_with(kDesktopVersion)) {
        const size_t lineEnd = texts[0].find('\n');
        texts[0] = std::string(kEsHeader) + (lineEnd == std::string::npos ? "" : texts[0].substr(lineEnd + 1));
    }
    // Taken only once the texts are final: changing a string or growing the vector could move the
    // characters.
    std::vector<const GLchar*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    glShaderSource(shader, count, pointers.data(), nullptr);
}

// The timeout is replaced by 0, so this polls instead of waiting; a caller must expect
// GL_TIMEOUT_EXPIRED and ask again.
GLenum kw_web_ClientWaitSync(GLsync sync, GLbitfield flags, GLuint64) { return glClientWaitSync(sync, flags, 0); }

void kw_web_ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    if (format != GL_RGB || type != GL_UNSIGNED_BYTE) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    // The caller packs rows tightly (alignment 1), as the desktop read does.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // WebGL 2 need not offer an RGB read, so four bytes a pixel are read and the alpha dropped: a
    // 2 by 1 picture reads 8 bytes and hands out 6.
    std::vector<unsigned char> rgba(count * 4);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // RGBA rows are a multiple of 4 bytes long, so this alignment adds no padding; the previous
    // value is put back after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    auto* out = static_cast<unsigned char*>(pixels);
    for (size_t i = 0; i < count; ++i)
        for (size_t c = 0; c < 3; ++c) out[i * 3 + c] = rgba[i * 4 + c];
}
