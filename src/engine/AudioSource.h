#pragma once
#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace kw {

// A component that sounds clips through the engine's audio device. A muted source
// still plays (silently) and is heard from where it is once unmuted; a disabled
// source (or one on an inactive object) starts nothing, and disabling it stops it.
// Playback time is unscaled: sound goes on while the game is paused, as on a phone.
class AudioSource : public Component {
public:
    AudioClipPtr clip;         // what Play sounds; PlayOneShot never changes it
    bool loop = false;
    bool playOnAwake = false;  // start `clip` each time the source is enabled
    AudioBus bus = AudioBus::Effects;  // what `clip` is heard as (one-shots are effects)

    bool mute() const { return mute_; }
    void setMute(bool mute);
    float volume() const { return volume_; }
    void setVolume(float volume);  // kept within 0..1

    // `clip` from its beginning, cutting off what the source played before.
    void Play();
    // `shot` once, over whatever the source plays; `clip` stays as it is.
    void PlayOneShot(AudioClipPtr shot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();

    // Whether `clip` is sounding now (also while muted); false once a non-looping
    // clip has run its length, while paused, and after Stop.
    bool isPlaying() const;
    // Seconds into the current clip.
    double time() const;
    // Whether a listener would hear this source now.
    bool audible() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Send(AudioRequestKind kind, AudioClipPtr sound, bool carriedOut, float volume) const;
    double now() const;
    double elapsed() const;

    AudioClipPtr playing_;   // the clip Play started, even if `clip` changed since
    double startedAt_ = 0;   // unscaled time the clip would have started, pauses left out
    double pausedAt_ = 0;
    bool paused_ = false;
    bool sounding_ = false;  // something was started since the last Stop
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace kw
