#include "desktop/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace kw {
namespace {

constexpr int kPoolGroup = 1;
constexpr int kLargestPool = 48;

int MixerVolume(float level, bool audible) {
    return audible ? static_cast<int>(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f) : 0;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(Log& log, const ClipRecipes& recipes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(fmt::format("No sound device ({}); running silently", SDL_GetError()));
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Write(fmt::format("No sound device ({}); running silently", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(log, rate, format, channels, recipes));
}

MixerAudioDevice::MixerAudioDevice(Log& log, int rate, unsigned short format, int channels,
                                   const ClipRecipes& recipes)
    : log_(log), rate_(rate), format_(format), outputChannels_(channels) {
    channelCount_ = Mix_AllocateChannels(16);
    for (int c = 0; c < channelCount_; ++c) Mix_GroupChannel(c, kPoolGroup);
    for (const auto& [name, recipe] : recipes) synthesised_.emplace(std::string(name), MakeChunk(recipe(rate_), rate_));
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    for (auto& [name, chunk] : synthesised_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioDevice::Chunk MixerAudioDevice::MakeChunk(const std::vector<float>& mono, int sampleRate) const {
    Chunk out;
    if (mono.empty()) return out;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sampleRate, format_, static_cast<Uint8>(outputChannels_), rate_) < 0)
        return out;
    const size_t bytes = mono.size() * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    out.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(out.pcm.data(), mono.data(), bytes);
    cvt.buf = out.pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
    out.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    out.chunk = Mix_QuickLoad_RAW(out.pcm.data(), static_cast<Uint32>(out.pcm.size()));
    return out;
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (!clip || clip->streamed()) return nullptr;
    if (clip->samples.empty()) {
        auto it = synthesised_.find(clip->name);
        return it == synthesised_.end() ? nullptr : it->second.chunk;
    }
    auto it = chunks_.find(clip.get());
    if (it == chunks_.end()) {
        Chunk chunk = MakeChunk(clip->samples, clip->sampleRate);
        chunk.clip = clip;
        it = chunks_.emplace(clip.get(), std::move(chunk)).first;
    }
    return it->second.chunk;
}

MixerAudioDevice::SourceState& MixerAudioDevice::StateOf(const AudioSource* source) { return sources_[source]; }

int MixerAudioDevice::OwnChannel(SourceState& state) {
    if (state.channel >= 0) return state.channel;
    if (!freeOwnChannels_.empty()) {
        state.channel = freeOwnChannels_.back();
        freeOwnChannels_.pop_back();
    } else {
        state.channel = channelCount_;
        channelCount_ = Mix_AllocateChannels(channelCount_ + 1);
        Mix_GroupChannel(state.channel, -1);
    }
    return state.channel;
}

int MixerAudioDevice::PoolChannelFor(const AudioSource* source, float level) {
    int channel = Mix_GroupAvailable(kPoolGroup);
    if (channel < 0 && static_cast<int>(Mix_GroupCount(kPoolGroup)) < kLargestPool) {
        channel = channelCount_;
        channelCount_ = Mix_AllocateChannels(channelCount_ + 1);
        Mix_GroupChannel(channel, kPoolGroup);
    }
    if (channel < 0) channel = Mix_GroupOldest(kPoolGroup);  // every pool channel busy: cut the oldest
    pool_[channel] = {source, level};
    return channel;
}

void MixerAudioDevice::ForEachChannel(const AudioSource* source, void (*action)(int)) {
    auto it = sources_.find(source);
    if (it != sources_.end() && it->second.channel >= 0) action(it->second.channel);
    for (auto& [channel, use] : pool_)
        if (use.owner == source) action(channel);
}

void MixerAudioDevice::ApplyVolumes(const AudioSource* source) {
    const SourceState& state = StateOf(source);
    if (state.channel >= 0) Mix_Volume(state.channel, MixerVolume(state.volume, state.audible));
    for (auto& [channel, use] : pool_)
        if (use.owner == source) Mix_Volume(channel, MixerVolume(use.level, state.audible));
    if (musicOwner_ == source) Mix_VolumeMusic(MixerVolume(state.volume, state.audible));
}

void MixerAudioDevice::StopAll(const AudioSource* source) {
    ForEachChannel(source, [](int channel) { Mix_HaltChannel(channel); });
    for (auto& [channel, use] : pool_)
        if (use.owner == source) use.owner = nullptr;
    if (musicOwner_ == source) {
        Mix_HaltMusic();
        musicOwner_ = nullptr;
    }
}

void MixerAudioDevice::PlayMusic(const AudioRequest& request) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(request.clip->streamPath.c_str());
    musicOwner_ = nullptr;
    if (!music_) {
        log_.Write(fmt::format("Cannot stream {}: {}", request.clip->streamPath.string(), Mix_GetError()));
        return;
    }
    musicOwner_ = request.source;
    Mix_PlayMusic(music_, request.loop ? -1 : 1);
}

void MixerAudioDevice::Submit(const AudioRequest& request) {
    const AudioSource* source = request.source;
    SourceState& state = StateOf(source);
    switch (request.kind) {
        case AudioRequestKind::Play: {
            if (!request.carriedOut || !request.clip) return;
            // Play cuts off the source's clip (not its one-shots).
            if (state.channel >= 0) Mix_HaltChannel(state.channel);
            if (musicOwner_ == source) {
                Mix_HaltMusic();
                musicOwner_ = nullptr;
            }
            state.volume = request.volume;
            state.audible = request.audible;
            if (request.clip->streamed()) {
                PlayMusic(request);
            } else if (Mix_Chunk* chunk = ChunkFor(request.clip)) {
                const int channel = OwnChannel(state);
                Mix_Volume(channel, MixerVolume(state.volume, state.audible));
                Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0);
            }
            ApplyVolumes(source);
            return;
        }
        case AudioRequestKind::OneShot: {
            if (!request.carriedOut) return;
            Mix_Chunk* chunk = ChunkFor(request.clip);
            if (!chunk) return;
            state.audible = request.audible;
            const int channel = PoolChannelFor(source, request.volume);
            Mix_Volume(channel, MixerVolume(request.volume, state.audible));
            Mix_PlayChannel(channel, chunk, 0);
            return;
        }
        case AudioRequestKind::Stop:
            StopAll(source);
            return;
        case AudioRequestKind::Pause:
            ForEachChannel(source, [](int channel) { Mix_Pause(channel); });
            if (musicOwner_ == source) Mix_PauseMusic();
            return;
        case AudioRequestKind::UnPause:
            ForEachChannel(source, [](int channel) { Mix_Resume(channel); });
            if (musicOwner_ == source) Mix_ResumeMusic();
            return;
        case AudioRequestKind::Mute:
        case AudioRequestKind::Unmute:
            state.audible = request.audible;
            ApplyVolumes(source);
            return;
        case AudioRequestKind::Volume: {
            // One-shots keep their share of the source's volume.
            const float ratio = state.volume > 0 ? request.volume / state.volume : 1.0f;
            for (auto& [channel, use] : pool_)
                if (use.owner == source) use.level = state.volume > 0 ? use.level * ratio : request.volume;
            state.volume = request.volume;
            state.audible = request.audible;
            ApplyVolumes(source);
            return;
        }
    }
}

void MixerAudioDevice::SourceGone(const AudioSource& source) {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    StopAll(&source);
    if (it->second.channel >= 0) freeOwnChannels_.push_back(it->second.channel);
    sources_.erase(it);
}

int MixerAudioDevice::ChannelOf(const AudioSource& source) const {
    auto it = sources_.find(&source);
    return it == sources_.end() ? -1 : it->second.channel;
}

int MixerAudioDevice::SoundingChannelsOf(const AudioSource& source) const {
    int count = 0;
    const int own = ChannelOf(source);
    if (own >= 0 && Mix_Playing(own)) ++count;
    for (const auto& [channel, use] : pool_)
        if (use.owner == &source && Mix_Playing(channel)) ++count;
    return count;
}

int MixerAudioDevice::ChannelVolumeOf(const AudioSource& source) const {
    const int own = ChannelOf(source);
    return own >= 0 ? Mix_Volume(own, -1) : -1;
}

bool MixerAudioDevice::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

}  // namespace kw
