#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/ToneMix.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kw {

class Log;

// Sound through SDL_mixer. Every audio source gets a channel of its own for its
// clip; one-shots go to a shared pool of channels, remembered by source so that
// Stop, Pause, mute and volume reach them too. Streamed clips play as SDL_mixer
// music (one at a time). A clip that holds no samples and is not streamed
// sounds the recipe of its name from the recipes the device opens with; those
// are made when the device opens.
class MixerAudioDevice : public AudioDevice {
public:
    // Null, after one log line, when there is no sound device: the game then
    // runs silently on the engine's headless device.
    static std::unique_ptr<MixerAudioDevice> Open(Log& log, const ClipRecipes& recipes = {});
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
    ~MixerAudioDevice() override;

    void Submit(const AudioRequest& request) override;
    void SourceGone(const AudioSource& source) override;

    // What is sounding, for tests: the source's own channel (-1 before its
    // first Play), and how many channels of the source play now.
    int ChannelOf(const AudioSource& source) const;
    int SoundingChannelsOf(const AudioSource& source) const;
    // The channel volume SDL_mixer applies (0..128) to the source's own channel.
    int ChannelVolumeOf(const AudioSource& source) const;
    bool MusicPlaying() const;

private:
    struct SourceState {
        int channel = -1;
        float volume = 1;
        bool audible = true;
    };
    struct Chunk {
        AudioClipPtr clip;  // keeps the clip (and so its address) alive as long as its chunk
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct PoolChannel {
        const AudioSource* owner = nullptr;
        float level = 0;
    };

    MixerAudioDevice(Log& log, int rate, unsigned short format, int channels, const ClipRecipes& recipes);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    Chunk MakeChunk(const std::vector<float>& mono, int sampleRate) const;
    SourceState& StateOf(const AudioSource* source);
    int OwnChannel(SourceState& state);
    int PoolChannelFor(const AudioSource* source, float level);
    void ApplyVolumes(const AudioSource* source);
    void StopAll(const AudioSource* source);
    void ForEachChannel(const AudioSource* source, void (*action)(int));
    void PlayMusic(const AudioRequest& request);

    Log& log_;
    int rate_;
    unsigned short format_;
    int outputChannels_;
    int channelCount_ = 0;
    std::vector<int> freeOwnChannels_;
    std::map<const AudioSource*, SourceState> sources_;
    std::map<int, PoolChannel> pool_;
    std::map<const AudioClip*, Chunk> chunks_;
    std::map<std::string, Chunk> synthesised_;
    Mix_Music* music_ = nullptr;
    const AudioSource* musicOwner_ = nullptr;
};

}  // namespace kw
