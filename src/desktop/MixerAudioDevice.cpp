/*
 * Turns audio sources' requests into SDL_mixer calls, giving each source that plays a clip a
 * channel of its own and sharing a pool of channels among one-shots. A request passes from Submit
 * to CarryOut, unless it needs a sound the SoundMaker has not finished; it then waits in a queue,
 * and later requests line up behind it so their order holds. A clip is heard in one of three ways:
 * as a file streamed through the mixer's single music slot, as generated music written over a
 * looping silent chunk, or as a chunk of converted samples. The mixer holds bare pointers to chunk
 * bytes and streams owned here, so playback has to be halted before either is freed.
 */
#include "desktop/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "desktop/AudioClose.h"
#include "desktop/MixerLibrary.h"
#include "engine/Log.h"

namespace kw {
namespace {

// Tag of the channels one-shots may take. A source's own channel is tagged -1 instead, so a search
// of the pool never returns it.
constexpr int kPoolGroup = 1;
// The pool starts at 16 channels and grows one at a time to this size; after that a new one-shot
// cuts off the oldest.
constexpr int kLargestPool = 48;

// Called once the device is open, when the library is.
const MixerLibrary& Mix() { return *Mixer(); }

// Scales 0..1 to the mixer's 0..128, rounded to nearest: 0.7 gives 89.6 + 0.5, cut to 90. The
// clamp also keeps negatives out, which the mixer would take as a query rather than a volume. An
// inaudible source gets 0 and goes on playing silently, so unmuting picks it up further on.
int MixerVolume(float level, bool audible) {
    return audible ? static_cast<int>(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f) : 0;
}

}  // namespace

// Returns null after logging the reason when the library, the audio subsystem or the device fails.
std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(Log& log, const ClipRecipes& recipes,
                                                        const MusicRecipes& music) {
    std::string problem;
    if (!Mixer(&problem)) {
        log.Write(fmt::format("No sound device (SDL_mixer: {}); running silently", problem));
        return nullptr;
    }
    AwaitEarlierAudioClose();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(fmt::format("No sound device ({}); running silently", SDL_GetError()));
        return nullptr;
    }
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Write(fmt::format("No sound device ({}); running silently", Mix_GetError()));
        // Balances the SDL_InitSubSystem above, since no device object will exist to close the
        // audio.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may open with another rate, format or channel count than asked for, so everything
    // later converts to what is reported here.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix().QuerySpec(&rate, &format, &channels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(log, rate, format, channels, recipes, music));
}

MixerAudioDevice::MixerAudioDevice(Log& log, int rate, unsigned short format, int channels,
                                   const ClipRecipes& recipes, const MusicRecipes& music)
    : log_(log), rate_(rate), format_(format), outputChannels_(channels) {
    // The music is written as 16-bit samples, the format the device is opened with.
    if (format_ == AUDIO_S16SYS && !music.empty()) {
        musicRecipes_ = music;
        // 4096 frames of silence, 16384 bytes in stereo. It only keeps a channel running so that
        // WriteMusic is called. While this chunk is null, MusicFor finds no music.
        silence_ = ChunkOf(std::vector<unsigned char>(static_cast<size_t>(4096 * channels) * sizeof(Sint16), 0));
    }
    // These first channels all go to the pool; sources' own channels are added above them as
    // needed.
    channelCount_ = Mix().AllocateChannels(16);
    for (int c = 0; c < channelCount_; ++c) Mix().GroupChannel(c, kPoolGroup);
    // Requests for these names wait until CatchUp takes the finished sound and removes the name.
    for (const auto& [name, recipe] : recipes) stillMaking_.emplace(name);
    if (!recipes.empty())
        maker_ = std::make_unique<SoundMaker>(recipes, rate_, [this](const std::vector<float>& mono) {
            return ToDeviceFormat(mono, rate_);
        });
}

// The order matters. The maker goes first because its callback uses this object; channels halt
// before their streams are destroyed, because the effect reads them; chunks and music are freed
// while the mixer is still open.
MixerAudioDevice::~MixerAudioDevice() {
    maker_.reset();
    Mix().HaltChannel(-1);
    streams_.clear();
    Mix().FreeChunk(silence_.chunk);
    Mix().HaltMusic();
    if (music_) Mix().FreeMusic(music_);
    for (auto& [clip, chunk] : chunks_) Mix().FreeChunk(chunk.chunk);
    for (auto& [name, chunk] : synthesised_) Mix().FreeChunk(chunk.chunk);
    CloseAudioBehind();
}

// Thread-safe: it reads only the device's format, fixed at the open.
std::vector<unsigned char> MixerAudioDevice::ToDeviceFormat(const std::vector<float>& mono, int sampleRate) const {
    if (mono.empty()) return {};
    SDL_AudioCVT cvt;
    // A negative result means the conversion is impossible. The empty vector returned then leads
    // to no chunk, so the clip stays silent.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sampleRate, format_, static_cast<Uint8>(outputChannels_), rate_) < 0)
        return {};
    const size_t bytes = mono.size() * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place and may need more room on the way than the input takes, hence
    // len_mult. At an unchanged rate, 100 mono floats (400 bytes) become 100 stereo 16-bit frames,
    // again 400 bytes.
    std::vector<unsigned char> pcm(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(pcm.data(), mono.data(), bytes);
    cvt.buf = pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
    pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return pcm;
}

// The mixer's chunk points into the bytes without copying them, so they are moved to their final
// owner first. Moving the Chunk later keeps the vector's buffer where it is, and the pointer stays
// good.
MixerAudioDevice::Chunk MixerAudioDevice::ChunkOf(std::vector<unsigned char> pcm) {
    Chunk out;
    out.pcm = std::move(pcm);
    if (!out.pcm.empty()) out.chunk = Mix().QuickLoad_RAW(out.pcm.data(), static_cast<Uint32>(out.pcm.size()));
    return out;
}

// Null means nothing to play: no clip, a streamed one, a synthesised sound not made, or a failed
// conversion. Clips without samples are looked up by name, the others by address.
Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (!clip || clip->streamed()) return nullptr;
    if (clip->samples.empty()) {
        auto it = synthesised_.find(clip->name);
        return it == synthesised_.end() ? nullptr : it->second.chunk;
    }
    auto it = chunks_.find(clip.get());
    // A new clip can be allocated at the address of one that is gone, so a matching key is not
    // enough: the weak pointer must still lead to this very clip. Otherwise the old clip's sound
    // would play.
    if (it == chunks_.end() || it->second.clip.lock() != clip) {
        // A scene may make its clips anew at every load: the chunks of clips gone go first.
        ForgetGoneClips();
        Chunk chunk = ChunkOf(ToDeviceFormat(clip->samples, clip->sampleRate));
        chunk.clip = clip;
        // A failed conversion is stored too, with a null chunk, so it is not tried again while the
        // clip lives.
        it = chunks_.insert_or_assign(clip.get(), std::move(chunk)).first;
    }
    return it->second.chunk;
}

void MixerAudioDevice::ForgetGoneClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        // This has to come before the erase, which frees the bytes the chunk points to.
        Mix().FreeChunk(it->second.chunk);  // halts the channels still playing it
        it = chunks_.erase(it);
    }
}

// Creates a default state for a source not seen before; the queries further down use find instead,
// so asking adds nothing.
MixerAudioDevice::SourceState& MixerAudioDevice::StateOf(const AudioSource* source) { return sources_[source]; }

// The source keeps this channel until SourceGone puts it on the free list.
int MixerAudioDevice::OwnChannel(SourceState& state) {
    if (state.channel >= 0) return state.channel;
    if (!freeOwnChannels_.empty()) {
        state.channel = freeOwnChannels_.back();
        freeOwnChannels_.pop_back();
    } else {
        // Channels are numbered from 0, so the old count is the new channel's index: with 16
        // channels, the new one is 16 and the count becomes 17.
        state.channel = channelCount_;
        channelCount_ = Mix().AllocateChannels(channelCount_ + 1);
        Mix().GroupChannel(state.channel, -1);
    }
    return state.channel;
}

int MixerAudioDevice::PoolChannelFor(const AudioSource* source, float level) {
    int channel = Mix().GroupAvailable(kPoolGroup);
    if (channel < 0 && static_cast<int>(Mix().GroupCount(kPoolGroup)) < kLargestPool) {
        channel = channelCount_;
        channelCount_ = Mix().AllocateChannels(channelCount_ + 1);
        Mix().GroupChannel(channel, kPoolGroup);
    }
    if (channel < 0) channel = Mix().GroupOldest(kPoolGroup);  // every pool channel busy: cut the oldest
    // Replaces the former owner, so stopping or muting that source no longer touches this channel.
    // Entries outlive their sounds, which is why the queries also ask whether the channel is
    // playing.
    pool_[channel] = {source, level};
    return channel;
}

void MixerAudioDevice::ForEachChannel(const AudioSource* source, void (*action)(int)) {
    auto it = sources_.find(source);
    if (it != sources_.end() && it->second.channel >= 0) action(it->second.channel);
    for (auto& [channel, use] : pool_)
        if (use.owner == source) action(channel);
}

// The source's clip follows its bus, while one-shots always follow the effects level, each from
// its own stored level. A volume of 0.5 on a bus at 0.8 gives 0.4, which the mixer gets as 51.
void MixerAudioDevice::ApplyVolumes(const AudioSource* source) {
    const SourceState& state = StateOf(source);
    const float own = state.volume * levels().Of(state.bus);
    if (state.channel >= 0) Mix().Volume(state.channel, MixerVolume(own, state.audible));
    for (auto& [channel, use] : pool_)
        if (use.owner == source) Mix().Volume(channel, MixerVolume(use.level * levels().effects, state.audible));
    // The music slot has a single volume, so only the source that owns it may set it.
    if (musicOwner_ == source) Mix().VolumeMusic(MixerVolume(own, state.audible));
}

void MixerAudioDevice::SetLevels(const AudioLevels& levels) {
    // The base class takes the new levels first, as ApplyVolumes reads them back through levels().
    AudioDevice::SetLevels(levels);
    for (const auto& [source, state] : sources_) ApplyVolumes(source);
}

// Halting removes the channel's effect (under the mixer's lock), so its stream may go after.
void MixerAudioDevice::Halt(int channel) {
    Mix().HaltChannel(channel);
    streams_.erase(channel);
}

// Runs inside the mixer's audio callback and overwrites the block of silence with the next stretch
// of music, the same sample on each output channel.
void MixerAudioDevice::WriteMusic(int /*channel*/, void* pcm, int bytes, void* stream) {
    Stream& s = *static_cast<Stream*>(stream);
    auto* out = static_cast<Sint16*>(pcm);
    // A stereo block of 4096 bytes is 4096 / 2 / 2 = 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / sizeof(Sint16) / static_cast<size_t>(s.channels);
    s.block.resize(frames);  // the same size every call but the first
    s.music->Fill(s.block.data(), frames);
    for (size_t f = 0; f < frames; ++f) {
        // Without the clamp, a sample beyond full scale would not fit in 16 bits.
        const auto v = static_cast<Sint16>(std::lround(std::clamp(s.block[f], -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < s.channels; ++c) *out++ = v;
    }
}

// Returns end() for a clip that is not generated music: it has samples of its own, or no recipe
// bears its name.
MusicRecipes::const_iterator MixerAudioDevice::MusicFor(const AudioClip& clip) const {
    if (!clip.samples.empty() || !silence_.chunk) return musicRecipes_.end();
    return musicRecipes_.find(clip.name);
}

// The music has no end of its own: it plays on, looping or not, until stopped.
// The effect goes on the halted channel first, so not a block of silence slips out.
void MixerAudioDevice::PlayStream(int channel, const MusicRecipe& recipe) {
    auto stream = std::make_unique<Stream>();
    stream->music = recipe(rate_);
    stream->channels = outputChannels_;
    if (!stream->music) return;
    // The mixer keeps the bare pointer. The stream lives on the heap, so moving its unique_ptr
    // into the map below does not change the address.
    Mix().RegisterEffect(channel, &MixerAudioDevice::WriteMusic, nullptr, stream.get());
    Mix().PlayChannel(channel, silence_.chunk, -1);
    streams_[channel] = std::move(stream);
}

void MixerAudioDevice::StopAll(const AudioSource* source) {
    ForEachChannel(source, [](int channel) { Mix().HaltChannel(channel); });
    // Only after the halt above, as the audio callback may be reading the stream until then. A
    // channel of -1 has no entry, so nothing is erased.
    if (auto it = sources_.find(source); it != sources_.end()) streams_.erase(it->second.channel);
    for (auto& [channel, use] : pool_)
        if (use.owner == source) use.owner = nullptr;
    if (musicOwner_ == source) {
        Mix().HaltMusic();
        musicOwner_ = nullptr;
    }
}

// The mixer plays one music file at a time, so this takes the slot from whichever source had it.
// If the load fails the slot is left with no owner, and later pauses or volume changes leave it
// alone.
void MixerAudioDevice::PlayMusic(const AudioRequest& request) {
    Mix().HaltMusic();
    if (music_) Mix().FreeMusic(music_);
    music_ = Mix().LoadMUS(request.clip->streamPath.c_str());
    musicOwner_ = nullptr;
    if (!music_) {
        log_.Write(fmt::format("Cannot stream {}: {}", request.clip->streamPath.string(), Mix_GetError()));
        return;
    }
    musicOwner_ = request.source;
    // For music 1 means play once, whereas PlayChannel counts repeats and takes 0 for the same.
    Mix().PlayMusic(music_, request.loop ? -1 : 1);
}

// True only for a request that would start a sound still being made. A stop or volume change never
// waits on its own account, only behind others.
bool MixerAudioDevice::AwaitsSound(const AudioRequest& request) const {
    const bool starts = request.kind == AudioRequestKind::Play || request.kind == AudioRequestKind::OneShot;
    const AudioClip* clip = request.clip.get();
    return starts && request.carriedOut && clip && !clip->streamed() && clip->samples.empty() &&
           stillMaking_.contains(clip->name);
}

void MixerAudioDevice::CatchUp() {
    if (!maker_) return;
    for (SoundMaker::Made& made : maker_->TakeMade()) {
        synthesised_.insert_or_assign(made.name, ChunkOf(std::move(made.pcm)));
        stillMaking_.erase(made.name);
    }
    // Stops at the first request whose sound is still missing, even if later ones are ready.
    while (!waiting_.empty() && !AwaitsSound(waiting_.front())) {
        const AudioRequest request = std::move(waiting_.front());
        waiting_.pop_front();
        CarryOut(request);
    }
}

void MixerAudioDevice::Submit(const AudioRequest& request) {
    CatchUp();
    // A ready request still joins a queue that is not empty; otherwise a Stop could overtake the
    // Play it is meant to end and the sound would start afterwards.
    if (waiting_.empty() && !AwaitsSound(request)) CarryOut(request);
    else waiting_.push_back(request);
}

void MixerAudioDevice::CarryOut(const AudioRequest& request) {
    const AudioSource* source = request.source;
    SourceState& state = StateOf(source);
    switch (request.kind) {
        case AudioRequestKind::Play: {
            // A Play that was not carried out leaves whatever the source is playing untouched.
            if (!request.carriedOut || !request.clip) return;
            // Play cuts off the source's clip (not its one-shots).
            if (state.channel >= 0) Halt(state.channel);
            if (musicOwner_ == source) {
                Mix().HaltMusic();
                musicOwner_ = nullptr;
            }
            state.volume = request.volume;
            state.audible = request.audible;
            state.bus = request.bus;
            if (request.clip->streamed()) {
                PlayMusic(request);
            } else if (auto music = MusicFor(*request.clip); music != musicRecipes_.end()) {
                const int channel = OwnChannel(state);
                // Set before playback starts, as a reused channel still has the volume of its last
                // sound.
                Mix().Volume(channel, MixerVolume(state.volume * levels().Of(state.bus), state.audible));
                PlayStream(channel, music->second);
            } else if (Mix_Chunk* chunk = ChunkFor(request.clip)) {
                const int channel = OwnChannel(state);
                Mix().Volume(channel, MixerVolume(state.volume * levels().Of(state.bus), state.audible));
                Mix().PlayChannel(channel, chunk, request.loop ? -1 : 0);
            }
            // Needed for streamed music, whose volume was not set on the way; the other two paths
            // get the same volume again.
            ApplyVolumes(source);
            return;
        }
        case AudioRequestKind::OneShot: {
            if (!request.carriedOut) return;
            Mix_Chunk* chunk = ChunkFor(request.clip);
            // Leaves before a pool channel is picked, so a clip with no sound cannot cut off
            // another source's one-shot.
            if (!chunk) return;
            state.audible = request.audible;
            const int channel = PoolChannelFor(source, request.volume);
            Mix().Volume(channel, MixerVolume(request.volume * levels().effects, state.audible));
            Mix().PlayChannel(channel, chunk, 0);
            return;
        }
        case AudioRequestKind::Stop:
            StopAll(source);
            return;
        case AudioRequestKind::Pause:
            ForEachChannel(source, [](int channel) { Mix().Pause(channel); });
            if (musicOwner_ == source) Mix().PauseMusic();
            return;
        case AudioRequestKind::UnPause:
            ForEachChannel(source, [](int channel) { Mix().Resume(channel); });
            if (musicOwner_ == source) Mix().ResumeMusic();
            return;
        case AudioRequestKind::Mute:
        case AudioRequestKind::Unmute:
            state.audible = request.audible;
            ApplyVolumes(source);
            return;
        // With the source at 0.8 and a one-shot at 0.4, a new volume of 0.4 gives a ratio of 0.5
        // and the one-shot drops to 0.2. From zero there is no ratio to keep, so one-shots take
        // the new volume outright.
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

// Waiting requests go first, since they hold a pointer to the source and would be carried out
// after its end. A source whose requests were all still waiting may have no state, hence the early
// return.
void MixerAudioDevice::SourceGone(const AudioSource& source) {
    std::erase_if(waiting_, [&](const AudioRequest& request) { return request.source == &source; });
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    StopAll(&source);
    // The channel is silent by now and goes to the next source that needs one; the mixer's channel
    // count never shrinks.
    if (it->second.channel >= 0) freeOwnChannels_.push_back(it->second.channel);
    sources_.erase(it);
}

int MixerAudioDevice::ChannelOf(const AudioSource& source) const {
    auto it = sources_.find(&source);
    return it == sources_.end() ? -1 : it->second.channel;
}

// Counts the own channel and one-shots, not the streamed music. A paused channel counts as well,
// since the mixer still reports it as playing.
int MixerAudioDevice::SoundingChannelsOf(const AudioSource& source) const {
    int count = 0;
    const int own = ChannelOf(source);
    if (own >= 0 && Mix().Playing(own)) ++count;
    for (const auto& [channel, use] : pool_)
        if (use.owner == &source && Mix().Playing(channel)) ++count;
    return count;
}

// Passing -1 reads the volume without changing it; the result is on the mixer's 0..128 scale, or
// -1 when the source has no channel.
int MixerAudioDevice::ChannelVolumeOf(const AudioSource& source) const {
    const int own = ChannelOf(source);
    return own >= 0 ? Mix().Volume(own, -1) : -1;
}

// Gives the volume of the first one-shot found still playing, or -1 when there is none.
int MixerAudioDevice::OneShotVolumeOf(const AudioSource& source) const {
    for (const auto& [channel, use] : pool_)
        if (use.owner == &source && Mix().Playing(channel)) return Mix().Volume(channel, -1);
    return -1;
}

int MixerAudioDevice::MusicVolume() const { return Mix().VolumeMusic(-1); }

bool MixerAudioDevice::MusicPlaying() const { return Mix().PlayingMusic() != 0; }

}  // namespace kw
