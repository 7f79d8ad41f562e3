#include "desktop/RenderScale.h"

namespace kw {

// On the desktop the stretch of a smaller picture cost the software renderer more than
// the pixels it saved.
float RenderScaleFor(glm::ivec2) { return 1.0f; }

}  // namespace kw
