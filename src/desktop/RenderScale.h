#pragma once
#include <glm/vec2.hpp>

namespace kw {

// The share of the window's side the 3D scene is drawn at on a window of `drawable`
// pixels (1: at full resolution). Each front end chooses its own.
float RenderScaleFor(glm::ivec2 drawable);

}  // namespace kw
