#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "desktop/MixerAudioDevice.h"
#include "media/ClipRecipes.h"
#include "media/MusicRecipes.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "../TempFolder.h"

namespace kw::test {
namespace {

// One rate for the recipes, the pitch measurement and the WAV, so seconds turn into sample
// positions by the same factor throughout.
constexpr int kRate = 22050;

// Mean frequency of a stretch of samples, from its zero crossings.
double PitchOf(const std::vector<float>& s, double from, double to) {
    // The bounds are in seconds and must lie within the clip. A wave crosses zero twice a period,
    // so 176 crossings in 0.2 seconds make 176 / 2 / 0.2 = 440 Hz.
    const auto a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / 2.0 / (to - from);
}

std::vector<float> Synthesize(std::string_view name) { return GameClipRecipes().at(name)(kRate); }

TEST(ClipRecipes, EveryClipIsNonSilentAndWithinRange) {
    ASSERT_GE(GameClipRecipes().size(), 10u);
    for (const auto& [name, recipe] : GameClipRecipes()) {
        SCOPED_TRACE(std::string(name));
        const std::vector<float> s = recipe(kRate);
        ASSERT_FALSE(s.empty());
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_FALSE(GameClipRecipes().contains("ButtonClick")) << "names are exact";
}

TEST(ClipRecipes, JinglesRiseAndFall) {
    const auto complete = Synthesize("levelComplete");
    EXPECT_GT(PitchOf(complete, 0.40, 0.60), 1.5 * PitchOf(complete, 0.0, 0.12));
    const auto failed = Synthesize("levelFailed");
    EXPECT_LT(PitchOf(failed, 0.70, 0.90), 0.75 * PitchOf(failed, 0.0, 0.2));
}

// A 16-bit mono WAV of a 440 Hz tone, for the streamed path.
std::filesystem::path WriteWav(const std::filesystem::path& path, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV fields are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 36 bytes of headers plus two per sample. Two seconds
    // are 44100 samples, so 88200 bytes of data and a size of 88236.
    out.write("RIFF", 4), u32(36 + frames * 2), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    out.write("data", 4), u32(frames * 2);
    // A step of 0.125 radians at this rate is about 439 Hz. The value goes through int16 first
    // because converting a negative double straight to an unsigned type is undefined.
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));
    return path;
}

// Takes the sounds as they are made, as the desktop does once a frame, until none is left to make.
bool CatchUpUntilMade(MixerAudioDevice& device) {
    // A limit in real time, so a sound that never gets made fails the test instead of hanging it.
    // The loop calls CatchUp before each look at the count, so the last sound has been taken in
    // when it ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (device.CatchUp(); device.soundsStillMaking() > 0; device.CatchUp()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class MixerDevice : public ::testing::Test {
protected:
    void SetUp() override { Open(GameClipRecipes()); }
    void Open(const ClipRecipes& recipes, bool waitForSounds = true) {
        const MusicRecipes& music = GameMusicRecipes();
        EngineConfig config;
        config.dataDir = dataDir_.path();
        engine_ = std::make_unique<Engine>(config);
        device_ = MixerAudioDevice::Open(engine_->log(), recipes, music);
        ASSERT_TRUE(device_) << "SDL_AUDIODRIVER=dummy gives a device";
        if (waitForSounds) {
            ASSERT_TRUE(CatchUpUntilMade(*device_));
        }
        engine_->setAudioDevice(device_.get());
        engine_->RegisterScene("sound", [](Scene& s) {
            s.CreateObject("music").AddComponent<AudioSource>();
            s.CreateObject("effects").AddComponent<AudioSource>();
        });
        engine_->LoadSceneNow("sound");
        engine_->Frame(1.0f / 60.0f);
    }
    void TearDown() override { Close(); }
    void Close() {
        engine_.reset();
        device_.reset();
    }
    AudioSource& Source(const char* name) { return *engine_->Find(name)->GetComponent<AudioSource>(); }
    // A clip with no samples of its own: the device sounds the synthesised one of its name.
    static AudioClipPtr Named(const char* name) { return AudioClip::FromSamples(name, kRate, {}); }

    const testing::TempFolder dataDir_ = testing::FreshTestFolder();
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<MixerAudioDevice> device_;
};

TEST_F(MixerDevice, SourcesHaveTheirOwnChannelsAndOneShotsOverlap) {
    AudioSource& music = Source("music");
    AudioSource& effects = Source("effects");
    music.clip = Named("mainmenu");
    music.loop = true;
    music.Play();
    effects.clip = Named("gamePlayTrack");
    effects.Play();
    EXPECT_NE(device_->ChannelOf(music), device_->ChannelOf(effects));
    music.PlayOneShot(Named("buttonClick"));
    music.PlayOneShot(Named("buttonClick"));
    // One channel for the looping clip and one for each click, since a one-shot does not replace
    // what its source is playing.
    EXPECT_EQ(device_->SoundingChannelsOf(music), 3) << "the loop and two clicks at once";
    music.Play();  // starts the loop again, leaving the clicks
    EXPECT_EQ(device_->SoundingChannelsOf(music), 3);
    music.Stop();
    EXPECT_EQ(device_->SoundingChannelsOf(music), 0) << "Stop ends the one-shots too";
    EXPECT_EQ(device_->SoundingChannelsOf(effects), 1) << "another source is untouched";
}

TEST_F(MixerDevice, MuteAndVolumeReachTheChannel) {
    AudioSource& music = Source("music");
    music.clip = Named("mainmenu");
    music.loop = true;
    music.setVolume(0.5f);
    music.Play();
    // SDL_mixer counts volume from 0 to 128, so 0.5 is 64 and full volume 128.
    EXPECT_EQ(device_->ChannelVolumeOf(music), 64);
    music.setMute(true);
    EXPECT_EQ(device_->ChannelVolumeOf(music), 0);
    EXPECT_EQ(device_->SoundingChannelsOf(music), 1) << "a muted source goes on playing";
    music.setMute(false);
    EXPECT_EQ(device_->ChannelVolumeOf(music), 64);
    music.setVolume(1.0f);
    EXPECT_EQ(device_->ChannelVolumeOf(music), 128);
}

// The player's levels scale what sounds now and what starts later: a source's
// own clip by its bus, every one-shot as an effect, streamed music too.
TEST_F(MixerDevice, MusicAndEffectsLevelsReachTheirChannels) {
    AudioSource& music = Source("music");
    music.bus = AudioBus::Music;
    music.clip = Named("mainmenu");
    music.loop = true;
    music.Play();
    AudioSource& effects = Source("effects");
    effects.clip = Named("gamePlayTrack");
    effects.loop = true;
    effects.Play();
    music.PlayOneShot(Named("timerWarning"));

    engine_->setAudioLevels({0.25f, 0.5f});
    EXPECT_EQ(device_->ChannelVolumeOf(music), 32);
    EXPECT_EQ(device_->ChannelVolumeOf(effects), 64);
    EXPECT_EQ(device_->OneShotVolumeOf(music), 64) << "a one-shot of the music's source is an effect";

    music.PlayOneShot(Named("buttonClick"));
    effects.setVolume(0.5f);
    EXPECT_EQ(device_->ChannelVolumeOf(effects), 32);
    engine_->setAudioLevels({0, 1});
    EXPECT_EQ(device_->ChannelVolumeOf(music), 0);
    EXPECT_TRUE(Mix_Playing(device_->ChannelOf(music))) << "at level 0 the music goes on, unheard";

    AudioSource& stream = Source("effects");
    stream.bus = AudioBus::Music;
    stream.clip = AudioClip::Streamed("tone", WriteWav(dataDir_ / "tone.wav", 2.0), 2.0);
    stream.setVolume(1.0f);
    engine_->setAudioLevels({0.5f, 1});
    stream.Play();
    EXPECT_EQ(device_->MusicVolume(), 64);
    engine_->setAudioLevels({1, 1});
    EXPECT_EQ(device_->MusicVolume(), 128);
}

TEST_F(MixerDevice, ShortClipEndsWhileALoopGoesOn) {
    AudioSource& music = Source("music");
    AudioSource& effects = Source("effects");
    music.clip = Named("buttonClick");  // 50 ms
    music.loop = true;
    music.Play();
    effects.clip = Named("buttonClick");
    effects.Play();
    // Eight times the clip's 50 ms: the single play is long over, while the loop has started again
    // several times.
    SDL_Delay(400);  // the dummy driver plays in real time
    EXPECT_EQ(device_->SoundingChannelsOf(music), 1);
    EXPECT_EQ(device_->SoundingChannelsOf(effects), 0);
}

TEST_F(MixerDevice, StreamedClipPlaysAsMusicAndStops) {
    AudioSource& music = Source("music");
    music.clip = AudioClip::Streamed("tone", WriteWav(dataDir_ / "tone.wav", 2.0), 2.0);
    music.Play();
    EXPECT_TRUE(device_->MusicPlaying());
    music.Stop();
    EXPECT_FALSE(device_->MusicPlaying());

    music.clip = AudioClip::Streamed("gone", dataDir_ / "missing.mp3", 3.0);
    music.Play();
    EXPECT_FALSE(device_->MusicPlaying());
    EXPECT_TRUE(engine_->log().Contains("missing.mp3"));
}

// The loudest sample the device has mixed since the last reset, from its own thread.
std::atomic<int> mixedPeak{0};
void NotePeak(void*, Uint8* stream, int bytes) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int peak = 0;
    for (int i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    if (peak > mixedPeak) mixedPeak = peak;
}
int PeakOver(int milliseconds) {
    mixedPeak = 0;
    SDL_Delay(static_cast<Uint32>(milliseconds));  // the dummy driver mixes in real time
    return mixedPeak;
}

// The music is made as it plays, on its source's own channel: nothing of it is
// made before, the channel's volume reaches it, and Stop ends it.
TEST_F(MixerDevice, MusicIsMadeAsItPlaysOnItsSourcesChannel) {
    Mix_SetPostMix(&NotePeak, nullptr);
    AudioSource& music = Source("music");
    music.clip = Named("gamePlayTrack");
    music.loop = true;
    music.Play();
    EXPECT_EQ(device_->soundsStillMaking(), 0u);
    EXPECT_EQ(device_->musicStreams(), 1u);
    EXPECT_EQ(device_->SoundingChannelsOf(music), 1);
    EXPECT_GT(PeakOver(400), 1000) << "the music reaches the mix";
    music.setMute(true);
    PeakOver(100);  // what was mixed before the mute
    EXPECT_EQ(PeakOver(200), 0);
    music.setMute(false);
    music.clip = Named("mainmenu");
    music.Play();
    EXPECT_EQ(device_->musicStreams(), 1u) << "Play replaces the source's music";
    music.Stop();
    EXPECT_EQ(device_->musicStreams(), 0u);
    EXPECT_EQ(device_->SoundingChannelsOf(music), 0);
    Mix_SetPostMix(nullptr, nullptr);
}

// The sounds are made on a thread of their own: here one is held back until
// the test lets it be made, to ask for it before it is there.
class MixerDeviceMakingSounds : public MixerDevice {
protected:
    void SetUp() override {
        std::shared_future<void> go = release_.get_future().share();
        recipes_ = {{"buttonClick", GameClipRecipes().at("buttonClick")},
                    {"held", [go](int rate) {
                         go.wait();
                         return GameClipRecipes().at("levelComplete")(rate);
                     }}};
        Open(recipes_, false);
    }
    void TearDown() override {
        Release();
        Close();
    }
    void Release() {
        if (!released_) release_.set_value();
        released_ = true;
    }

    ClipRecipes recipes_;
    std::promise<void> release_;
    bool released_ = false;
};

// Asked for before it is made, a sound is neither lost nor out of order: the
// request waits, every request after it waits behind it, and they are carried
// out in turn once it is made.
TEST_F(MixerDeviceMakingSounds, RequestsWaitForTheSoundAndKeepTheirOrder) {
    AudioSource& music = Source("music");
    AudioSource& effects = Source("effects");
    music.clip = Named("held");
    music.loop = true;
    music.Play();
    music.setVolume(0.5f);
    effects.clip = Named("buttonClick");
    effects.loop = true;
    effects.Play();
    engine_->Frame(1.0f / 60.0f);
    device_->CatchUp();
    // The three are the music's Play, its setVolume and the effects' Play. Neither a frame nor
    // CatchUp may carry one out while the first still waits.
    EXPECT_EQ(device_->waitingRequests(), 3u);
    EXPECT_EQ(device_->SoundingChannelsOf(music), 0);
    EXPECT_EQ(device_->SoundingChannelsOf(effects), 0) << "made already, but asked for after the one that waits";

    Release();
    ASSERT_TRUE(CatchUpUntilMade(*device_));
    EXPECT_EQ(device_->waitingRequests(), 0u);
    EXPECT_EQ(device_->SoundingChannelsOf(music), 1);
    EXPECT_EQ(device_->ChannelVolumeOf(music), 64) << "the volume asked for while it waited";
    EXPECT_EQ(device_->SoundingChannelsOf(effects), 1);
}

TEST_F(MixerDeviceMakingSounds, WhatEndsWhileItWaitsNeverSounds) {
    AudioSource& music = Source("music");
    music.clip = Named("held");
    music.loop = true;
    music.Play();
    music.Stop();
    AudioSource& effects = Source("effects");
    effects.PlayOneShot(Named("held"));
    effects.PlayOneShot(Named("buttonClick"));
    // Play and Stop from the music, two one-shots from the effects. Destroying the effects object
    // takes away its two and leaves the music's pair.
    EXPECT_EQ(device_->waitingRequests(), 4u);
    engine_->Destroy(*engine_->Find("effects"));
    engine_->Frame(1.0f / 60.0f);
    EXPECT_EQ(device_->waitingRequests(), 2u) << "a source that is gone takes its requests with it";

    Release();
    ASSERT_TRUE(CatchUpUntilMade(*device_));
    EXPECT_EQ(device_->waitingRequests(), 0u);
    EXPECT_EQ(device_->SoundingChannelsOf(music), 0) << "stopped before it could start";
}

// A scene that makes its clip anew at every load (the main menu's chime) must
// not leave a chunk behind for every load.
TEST_F(MixerDevice, ChunksGoWithTheirClips) {
    AudioSource& menu = Source("music");
    for (int load = 0; load < 50; ++load) {
        // Each pass gives the source a new clip and lets go of the last one. After 50 passes a
        // device that kept every chunk would hold 50, far above the two allowed.
        menu.clip = AudioClip::FromSamples("chime", kRate, std::vector<float>(2000, 0.25f));
        menu.Play();
        EXPECT_EQ(device_->SoundingChannelsOf(menu), 1);
    }
    EXPECT_LE(device_->clipChunks(), 2u);
}

// The close goes on behind the caller; the next open waits for it and works.
TEST_F(MixerDevice, OpensAgainRightAfterAClose) {
    Close();
    Open(GameClipRecipes());
    AudioSource& music = Source("music");
    music.clip = Named("mainmenu");
    music.loop = true;
    music.Play();
    EXPECT_EQ(device_->SoundingChannelsOf(music), 1);
}

TEST(MixerDeviceWithoutSound, OpenFailsWithOneLogLine) {
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv changes the variable.
    const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    EXPECT_EQ(MixerAudioDevice::Open(log), nullptr);
    // An ASSERT, so the first line is read only if there is one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("running silently"), std::string::npos);
    // Removes the variable if it was unset or empty before, so later tests in this process do not
    // inherit the driver name that fails.
    if (saved.empty()) ::unsetenv("SDL_AUDIODRIVER");
    else ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace kw::test
