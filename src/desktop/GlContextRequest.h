#pragma once

namespace kw {

// Asks SDL for the GL context the renderer draws with, before the window is made: OpenGL
// 3.3 core on the desktop; the web build asks for what a browser has (WebGL 2, as GLES 3.0).
void RequestGlContext();

}  // namespace kw
