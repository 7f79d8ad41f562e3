/*
 * Wraps the given picture in a centred sprite at start; without a picture it does nothing.
 */
#include "media/HiResScreenShots.h"

#include "engine/Image.h"

namespace kw {

void HiResScreenShots::Start() {
    if (!texture2D) return;
    screenshotSprite = Sprite{.picture = texture2D, .pivotX = 0.5f, .pivotY = 0.5f, .pixelsPerUnit = 100.0f};
    if (screenshotImage) screenshotImage->sprite = *screenshotSprite;
}

}  // namespace kw
