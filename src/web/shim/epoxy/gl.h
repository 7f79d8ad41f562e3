#pragma once
// The web's GL is WebGL 2, through emscripten's GLES 3 headers; the few desktop GL calls
// the renderer makes are mapped onto what WebGL 2 has (web/WebGl.cpp).
#include <GLES3/gl3.h>

// Desktop shaders (#version 330 core) are given to WebGL as GLSL ES 3.00.
void kw_web_ShaderSource(GLuint shader, GLsizei count, const GLchar* const* sources, const GLint* lengths);
#define glShaderSource kw_web_ShaderSource

// WebGL waits on no fence: the timeout must be zero.
GLenum kw_web_ClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout);
#define glClientWaitSync kw_web_ClientWaitSync

// WebGL reads pixels back as RGBA only; RGB is packed from it.
void kw_web_ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
#define glReadPixels kw_web_ReadPixels

inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }

// One draw a range: WebGL 2 has multi-draw only as an extension.
inline void glMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets,
                                GLsizei drawCount) {
    for (GLsizei i = 0; i < drawCount; ++i) glDrawElements(mode, counts[i], type, offsets[i]);
}
