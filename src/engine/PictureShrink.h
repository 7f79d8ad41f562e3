#pragma once
#include "engine/Picture.h"

namespace kw {

// A copy of `picture` no bigger than `maxWidth` × `maxHeight`, its shape kept;
// each pixel the average of the pixels it covers, so that fine detail (text,
// edges) blends rather than sparkles. A picture that already fits is copied as is.
Picture Shrink(const Picture& picture, int maxWidth, int maxHeight);

}  // namespace kw
