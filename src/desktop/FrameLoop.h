#pragma once
#include <functional>

namespace kw {

// One frame of the player's loop, given the seconds since the last one; false ends the loop.
using FrameStep = std::function<bool(double frameSeconds)>;

// Calls `step` once a shown frame until it returns false. On the desktop the loop is this
// call's own, and `paced` sleeps out a frame that ends early; the web build's loop is the
// browser's (web/BrowserFrameLoop.cpp), and the call does not return.
void RunFrameLoop(bool paced, const FrameStep& step);

}  // namespace kw
