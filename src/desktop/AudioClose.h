#pragma once

namespace kw {

// Closing SDL_mixer's device joins SDL's audio thread, which first sleeps out or
// drains a whole buffer (55 ms on the dummy driver): a quit would wait for it.
// So the close runs behind the caller, and the next open waits for it instead.
// A process that ends meanwhile leaves the device to the system.

// After every channel is halted and every chunk and music freed.
void CloseAudioBehind();
// Before the audio subsystem is started again: waits for a close still under
// way and ends the audio subsystem it left started.
void AwaitEarlierAudioClose();

}  // namespace kw
