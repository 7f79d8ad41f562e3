#pragma once
#include <string_view>

#include "engine/AudioClip.h"

namespace kw {

class AudioSource;

// What a sound is heard as, each with a level the player sets: a source's own
// clip belongs to the source's bus, a one-shot is always an effect.
enum class AudioBus { Music, Effects };

// The players' levels of the buses, 0..1, applied over every source's volume.
struct AudioLevels {
    float music = 1;
    float effects = 1;
    float Of(AudioBus bus) const { return bus == AudioBus::Music ? music : effects; }
};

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
    AudioBus bus = AudioBus::Effects;  // what the request sounds as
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
    // The buses' levels change: what sounds follows at once, and so does all that starts later.
    virtual void SetLevels(const AudioLevels& levels) { levels_ = levels; }
    const AudioLevels& levels() const { return levels_; }

private:
    AudioLevels levels_;
};

}  // namespace kw
