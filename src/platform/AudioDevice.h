#pragma once
#include <string_view>

#include "platform/AudioClip.h"

namespace kw {

class AudioSource;

enum class AudioRequestKind { Play, OneShot, Stop, Pause, UnPause, Mute, Unmute, Volume };
// "play", "oneshot", "stop", … as the sound record prints them.
std::string_view AudioRequestKindName(AudioRequestKind kind);

// What a source asks of the device. Every request of every source arrives here,
// also those the source refuses to carry out (a disabled source), so a recorder
// sees them all.
struct AudioRequest {
    AudioRequestKind kind = AudioRequestKind::Play;
    const AudioSource* source = nullptr;
    AudioClipPtr clip;      // Play: the source's clip; OneShot: the clip laid over it
    float volume = 1;       // Play/OneShot: the volume to sound at; Volume: the source's new volume
    bool loop = false;      // Play: whether the clip repeats
    bool audible = false;   // a listener hears it: the source is enabled, unmuted and not at volume 0
    bool carriedOut = true; // false: the source is disabled or has no clip, so nothing starts
};

// The seam between audio sources and whatever makes sound. Headless by default;
// the desktop installs one that plays through the sound card.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Submit(const AudioRequest& request) = 0;
    // The source is being destroyed: whatever it still sounds ends, its channel is free.
    virtual void SourceGone(const AudioSource& /*source*/) {}
};

}  // namespace kw
