#pragma once
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "desktop/SoundMaker.h"
#include "engine/MusicStream.h"
#include "engine/ToneMix.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kw {

class Log;

// Sound through SDL_mixer. Every audio source gets a channel of its own for its
// clip; one-shots go to a shared pool of channels, remembered by source so that
// Stop, Pause, mute and volume reach them too. Streamed clips play as SDL_mixer
// music (one at a time). A clip that holds no samples and is not streamed
// sounds the recipe of its name from the recipes the device opens with; those
// are made on a thread of their own from the moment the device opens. A
// request that needs one not made yet waits, and every request after it waits
// behind it, so they are carried out in the order asked once it is made.
// A clip named after one of the music recipes instead plays on its source's
// channel as it is made, in the mixer's own thread: a silent looping chunk
// holds the channel, and an effect on it writes the music over the silence,
// so the channel's volume, pause and halt reach the music as they reach any
// clip, and the music costs no time or memory before it starts.
class MixerAudioDevice : public AudioDevice {
public:
    // Null, after one log line, when there is no sound device: the game then
    // runs silently on the engine's headless device.
    static std::unique_ptr<MixerAudioDevice> Open(Log& log, const ClipRecipes& recipes = {},
                                                  const MusicRecipes& music = {});
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
    ~MixerAudioDevice() override;

    void Submit(const AudioRequest& request) override;
    void SourceGone(const AudioSource& source) override;
    void SetLevels(const AudioLevels& levels) override;
    // Takes the sounds made since the last call and carries out the requests
    // that waited for them. Once a frame; Submit does it too.
    void CatchUp();

    // What is sounding, for tests: the source's own channel (-1 before its
    // first Play), and how many channels of the source play now.
    int ChannelOf(const AudioSource& source) const;
    int SoundingChannelsOf(const AudioSource& source) const;
    // The channel volume SDL_mixer applies (0..128) to the source's own channel.
    int ChannelVolumeOf(const AudioSource& source) const;
    // The same for the source's first sounding one-shot (-1: none), and for streamed music.
    int OneShotVolumeOf(const AudioSource& source) const;
    int MusicVolume() const;
    bool MusicPlaying() const;
    // Requests waiting for a sound still being made, and how many are still to come.
    size_t waitingRequests() const { return waiting_.size(); }
    size_t soundsStillMaking() const { return stillMaking_.size(); }
    // Clips of their own samples the device holds a chunk for.
    size_t clipChunks() const { return chunks_.size(); }
    // Music streams sounding or paused on a channel.
    size_t musicStreams() const { return streams_.size(); }

private:
    struct SourceState {
        int channel = -1;
        float volume = 1;
        bool audible = true;
        AudioBus bus = AudioBus::Effects;
    };
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;  // the chunk goes with its clip
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    // What a channel's effect reads from the mixer's thread.
    struct Stream {
        std::unique_ptr<MusicStream> music;
        std::vector<float> block;
        int channels = 2;
    };
    struct PoolChannel {
        const AudioSource* owner = nullptr;
        float level = 0;
    };

    MixerAudioDevice(Log& log, int rate, unsigned short format, int channels, const ClipRecipes& recipes,
                     const MusicRecipes& music);
    static void WriteMusic(int channel, void* pcm, int bytes, void* stream);
    // The music a clip of no samples names, or the end of the recipes.
    MusicRecipes::const_iterator MusicFor(const AudioClip& clip) const;
    void PlayStream(int channel, const MusicRecipe& recipe);
    void Halt(int channel);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void ForgetGoneClips();
    std::vector<unsigned char> ToDeviceFormat(const std::vector<float>& mono, int sampleRate) const;
    static Chunk ChunkOf(std::vector<unsigned char> pcm);
    bool AwaitsSound(const AudioRequest& request) const;
    void CarryOut(const AudioRequest& request);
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
    std::set<std::string, std::less<>> stillMaking_;
    std::deque<AudioRequest> waiting_;
    MusicRecipes musicRecipes_;
    Chunk silence_;                                  // what a music stream's channel plays under it
    std::map<int, std::unique_ptr<Stream>> streams_;  // by channel; gone only once the channel is halted
    Mix_Music* music_ = nullptr;
    const AudioSource* musicOwner_ = nullptr;
    std::unique_ptr<SoundMaker> maker_;  // last: its thread ends before the members it reads go
};

}  // namespace kw
