/*
 * Checks what an AudioSource asks of its audio device and what the source then reports about
 * itself. Sources are added to an empty scene, told to play, pause or stop, and judged by their
 * own state and by the newest record in the engine's headless device. Running frames moves the
 * playing time on, 60 to the second, so lengths in seconds turn into exact frame counts.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/AudioSource.h"
#include "engine/HeadlessAudioDevice.h"

namespace kw::testing {
namespace {

using RequestKind = AudioRequestKind;

// At 1000 samples a second the sample count is the length in milliseconds: 0.1 s gives 100
// samples. The cast drops any fraction of a sample.
AudioClipPtr Clip(const std::string& name, double seconds) {
    return AudioClip::FromSamples(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.25f));
}

class AudioTest : public EngineTest {
protected:
    void SetUp() override { Load("sound", [](Scene&) {}); }

    AudioSource& AddSource(const std::string& name, AudioClipPtr clip = nullptr) {
        auto& source = e().activeScene()->CreateObject(name).AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    // Of() gives null while another device is set, so this may be called only while the headless
    // recorder is in use.
    HeadlessAudioDevice& device() { return *HeadlessAudioDevice::Of(e()); }
    // Returns a copy of the newest record, so at least one request must have been made: back() on
    // an empty list is undefined.
    HeadlessAudioDevice::Record Last() { return device().records().back(); }
};

TEST_F(AudioTest, PlayOneShotLeavesTheClipWhilePlayTakesTheNewOne) {
    const auto music = Clip("mainmenu", 10), click = Clip("buttonClick", 0.1), selection = Clip("selection", 10);
    AudioSource& source = AddSource("soundmanager", music);
    source.Play();
    source.PlayOneShot(click);
    EXPECT_EQ(source.clip, music);
    EXPECT_TRUE(source.isPlaying());

    source.clip = selection;
    source.Play();
    EXPECT_EQ(source.clip, selection);
    // The whole list is compared, so swapping the clip between the two Play calls must add no
    // record of its own.
    const std::vector<HeadlessAudioDevice::Record> expected{
        {"soundmanager", "mainmenu", RequestKind::Play, true, true},
        {"soundmanager", "buttonClick", RequestKind::OneShot, true, true},
        {"soundmanager", "selection", RequestKind::Play, true, true},
    };
    EXPECT_EQ(device().records(), expected);
}

TEST_F(AudioTest, SilentSourcesRecordTheirRequestsAsSilent) {
    struct Case {
        const char* what;
        void (*silence)(AudioSource&);
        bool startsPlaying;  // a muted source plays on, unheard; a disabled one starts nothing
    };
    const Case cases[] = {
        {"muted", [](AudioSource& s) { s.setMute(true); }, true},
        {"at volume 0", [](AudioSource& s) { s.setVolume(0); }, true},
        {"disabled", [](AudioSource& s) { s.setEnabled(false); }, false},
        {"on a hidden object", [](AudioSource& s) { s.gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = AddSource(c.what, Clip("music", 5));
        c.silence(source);
        source.Play();
        // Read straight after Play, so whatever the silencing itself may have recorded does not
        // count here.
        EXPECT_FALSE(Last().audible);
        EXPECT_EQ(Last().carriedOut, c.startsPlaying);
        EXPECT_EQ(source.isPlaying(), c.startsPlaying);
        source.PlayOneShot(Clip("buttonClick", 0.1));
        EXPECT_EQ(Last().kind, RequestKind::OneShot);
        EXPECT_FALSE(Last().audible);
    }
    AudioSource& loud = AddSource("loud", Clip("music", 5));
    loud.Play();
    EXPECT_TRUE(Last().audible);
}

TEST_F(AudioTest, UnmutingAPlayingSourceMakesItHeardAgain) {
    AudioSource& source = AddSource("gamePlayTrack", Clip("track", 30));
    source.setMute(true);
    source.Play();
    source.setMute(false);
    EXPECT_EQ(Last().kind, RequestKind::Unmute);
    EXPECT_TRUE(Last().audible);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, AClipEndsAfterItsLengthInRealTimeEvenWhenTheGameIsPaused) {
    AudioSource& once = AddSource("once", Clip("jingle", 0.5));
    AudioSource& looped = AddSource("looped", Clip("loop", 0.5));
    looped.loop = true;
    e().time().timeScale = 0;  // sound goes on while the game is paused
    once.Play();
    looped.Play();
    // 29 frames are about 0.483 s, just short of the 0.5 s clip; the 30th frame reaches its end.
    Frames(29);
    EXPECT_TRUE(once.isPlaying());
    Frames(1);
    EXPECT_FALSE(once.isPlaying());
    Frames(60);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.0, 1e-3);  // 90 frames = 1.5 s: three times round
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource& source = AddSource("music", Clip("song", 1.0));
    source.Play();
    Frames(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // 120 frames are 2 s, twice the song's length, so a source that ran on while paused would be
    // over by now. It resumes at 0.5 s, and 30 more frames bring it to the end.
    Frames(120);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
    Frames(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, SwitchingASourceOffStopsItAndOnAgainRestartsAnAutoPlayingOne) {
    AudioSource& source = AddSource("Audio Source22", Clip("menu", 30));
    source.playOnAwake = true;
    // playOnAwake was set after the component was added, so the source is switched off and on to
    // make it act.
    source.setEnabled(false);
    source.setEnabled(true);
    EXPECT_EQ(Last(), (HeadlessAudioDevice::Record{"Audio Source22", "menu", RequestKind::Play, true, true}));
    source.setEnabled(false);
    EXPECT_EQ(Last().kind, RequestKind::Stop);
    EXPECT_FALSE(source.isPlaying());
    Frames(10);
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0, 1e-9);
}

TEST_F(AudioTest, StopEndsTheClipAndPlayWithoutAClipStartsNothing) {
    AudioSource& horn = AddSource("horn", Clip("horn", 3));
    horn.Play();
    horn.Stop();
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_EQ(Last().kind, RequestKind::Stop);
    horn.clip = nullptr;
    horn.Play();
    EXPECT_FALSE(Last().carriedOut);
    EXPECT_FALSE(horn.isPlaying());
}

// Another device, set into the engine, gets the requests; unsetting returns to the recorder.
TEST_F(AudioTest, TheEngineSpeaksToTheDeviceItIsGiven) {
    // Counts instead of recording. The engine is handed a plain pointer to this local, so it must
    // be given another device before the test returns.
    struct Counting : AudioDevice {
        int requests = 0, gone = 0;
        void Submit(const AudioRequest&) override { ++requests; }
        void SourceGone(const AudioSource&) override { ++gone; }
    } counting;
    e().setAudioDevice(&counting);
    AudioSource& source = AddSource("s", Clip("c", 1));
    source.Play();
    e().Destroy(source.gameObject());
    Frames(1);
    EXPECT_EQ(HeadlessAudioDevice::Of(e()), nullptr);
    EXPECT_EQ(counting.requests, 2);  // the play, and the stop as it was switched off on the way out
    EXPECT_EQ(counting.gone, 1);
    e().setAudioDevice(nullptr);
    ASSERT_NE(HeadlessAudioDevice::Of(e()), nullptr);
    // The recorder is empty because the play and the stop went to the other device alone.
    EXPECT_TRUE(device().records().empty());
}

// 22050 samples at 44100 a second make 0.5 s. A streamed clip holds no samples, so its length can
// come only from the duration it is given.
TEST(AudioClip, LengthComesFromTheSamplesOrTheStreamedDuration) {
    EXPECT_DOUBLE_EQ(AudioClip::FromSamples("c", 44100, std::vector<float>(22050))->length(), 0.5);
    const auto streamed = AudioClip::Streamed("song.mp3", "/music/song.mp3", 31.0);
    EXPECT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->samples.empty());
    EXPECT_DOUBLE_EQ(streamed->length(), 31.0);
}

}  // namespace
}  // namespace kw::testing
