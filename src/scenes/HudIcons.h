#pragma once
#include <memory>

#include "engine/Picture.h"

namespace kw {

// Icons of the in-play screen drawn in code, white on clear, for an image
// widget to tint: a stopwatch beside the countdown, and the map pin that
// floats over the station the player walks to.
std::shared_ptr<const Picture> StopwatchPicture();
std::shared_ptr<const Picture> MapPinPicture();

}  // namespace kw
