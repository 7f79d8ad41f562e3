#include <SDL.h>

#include "desktop/GlContextRequest.h"

namespace kw {

// SDL makes a WebGL 2 context for GLES 3.0; a desktop profile is refused by the browser's EGL.
void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

}  // namespace kw
