/*
 * Keeps a source's playback state by clock arithmetic and submits its requests to the engine's
 * audio device through Send. Nothing is read back from the device: position and isPlaying follow
 * from the start time, the pause time and the clip's length. Each method updates its state before
 * calling Send, because Send works out from that state whether the request is audible.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

double AudioSource::now() const { return engine().time().unscaledTime; }

// While paused, the time of the pause stands in for the clock, so the position holds still.
double AudioSource::elapsed() const { return (paused_ ? pausedAt_ : now()) - startedAt_; }

bool AudioSource::audible() const { return isActiveAndEnabled() && !mute_ && volume_ > 0.0f; }

void AudioSource::Send(AudioRequestKind kind, AudioClipPtr sound, bool carriedOut, float volume) const {
    AudioRequest request;
    request.kind = kind;
    request.source = this;
    request.clip = std::move(sound);
    request.volume = volume;
    request.loop = loop;
    request.bus = kind == AudioRequestKind::OneShot ? AudioBus::Effects : bus;
    request.carriedOut = carriedOut;
    request.audible = carriedOut && audible();
    engine().audio().Submit(request);
}

void AudioSource::setMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    Send(mute ? AudioRequestKind::Mute : AudioRequestKind::Unmute, nullptr, true, volume_);
}

void AudioSource::setVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 on a source already at 1 sends nothing.
    if (volume_ == volume) return;
    volume_ = volume;
    Send(AudioRequestKind::Volume, nullptr, true, volume_);
}

// A refused Play is still sent, but leaves whatever played before untouched.
void AudioSource::Play() {
    const bool carriedOut = isActiveAndEnabled() && clip != nullptr;
    if (carriedOut) {
        playing_ = clip;
        startedAt_ = now();
        paused_ = false;
        sounding_ = true;
    }
    Send(AudioRequestKind::Play, clip, carriedOut, volume_);
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
    const bool carriedOut = isActiveAndEnabled() && shot != nullptr;
    // Only sounding_ is set, not playing_: a one-shot doesn't make isPlaying true, yet OnDisable
    // still knows there is something to stop.
    if (carriedOut) sounding_ = true;
    Send(AudioRequestKind::OneShot, std::move(shot), carriedOut, volume_ * std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop() {
    playing_.reset();
    paused_ = false;
    sounding_ = false;
    Send(AudioRequestKind::Stop, nullptr, true, volume_);
}

void AudioSource::Pause() {
    // isPlaying is false while paused, so a second Pause can't move pausedAt_ and lose the
    // position.
    const bool carriedOut = isPlaying();
    if (carriedOut) {
        pausedAt_ = now();
        paused_ = true;
    }
    Send(AudioRequestKind::Pause, playing_, carriedOut, volume_);
}

void AudioSource::UnPause() {
    const bool carriedOut = paused_ && isActiveAndEnabled();
    if (carriedOut) {
        // Shifts the start by the length of the pause. Started at 10, paused at 12 and resumed at
        // 20, the start becomes 18 and the position goes on from 2.
        startedAt_ += now() - pausedAt_;
        paused_ = false;
    }
    Send(AudioRequestKind::UnPause, playing_, carriedOut, volume_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    return loop || elapsed() < playing_->length();
}

double AudioSource::time() const {
    if (!playing_) return 0;
    const double length = playing_->length();
    const double t = elapsed();
    // Takes off the whole rounds already played: 7.5 seconds into a 3 second loop is 7.5 - 3 * 2 =
    // 1.5. The length test keeps an empty clip from dividing by zero.
    if (loop && length > 0) return t - length * static_cast<long long>(t / length);
    return std::min(t, length);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Tests sounding_ rather than isPlaying, so that a paused clip and one-shots are ended too.
    if (sounding_) Stop();
}

void AudioSource::OnDestroy() { engine().audio().SourceGone(*this); }

}  // namespace kw
