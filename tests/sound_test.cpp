/*
 * Checks what the sound manager asks of the audio device for each effect name. The fixture builds
 * a scene with just a manager and its gameplay track; a test plays effects by name and compares
 * the requests recorded since the last look, or the state of the sources. Reading the recorded
 * sounds also uses them up, so tests read once before the step they measure to drop earlier ones.
 * Loading the scene again makes a new manager, and the fixture's pointer must then be fetched
 * anew.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "media/SoundManagerScript.h"
#include "engine/AudioSource.h"
#include "scenes/SoundManagerBuilder.h"

namespace kw::testing {
namespace {

using RequestKind = AudioRequestKind;

// What a source asked of the device.
struct Ask {
    // The name of the object that carries the source, which tells apart the main, horn, result and
    // track sources.
    std::string object;
    std::string clip;
    RequestKind kind;
    // All three fields take part, so comparing two lists demands the same requests in the same
    // order, with none extra.
    friend bool operator==(const Ask&, const Ask&) = default;
    // GoogleTest prints through this operator, so a mismatch reads as object, clip and kind
    // instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Ask& a) {
        return out << a.object << ":" << a.clip << ":" << AudioRequestKindName(a.kind);
    }
};

// The names of the objects holding the four sources; they serve both to find a source and to
// recognise its requests.
constexpr char kMain[] = "soundManager_Script";
constexpr char kHorn[] = "hornAudioSource_Component";
constexpr char kResult[] = "GameoverAudioSource_Component";
constexpr char kTrack[] = "gamePlayTrack";

// A scene holding only a sound manager with its gameplay track.
class SoundTest : public GameTest {
protected:
    void SetUp() override {
        // The scene has to be registered before it is loaded, since loading goes by its name.
        engine().RegisterScene("sounds", [](Scene& scene) { MakeSoundManager(scene, NamedClip("gamePlayTrack")); });
        LoadScene("sounds");
        manager = Live<SoundManagerScript>();
        ASSERT_NE(manager, nullptr);
        NewSounds();  // the track starting with the scene
    }
    // Keeps only what was asked for and drops whether it could be heard. It takes the recorded
    // sounds with it, so a second call straight after finds nothing.
    std::vector<Ask> NewAsks() {
        std::vector<Ask> asks;
        for (const auto& r : NewSounds()) asks.push_back({r.object, r.clip, r.kind});
        return asks;
    }
    AudioSource& Source(const char* object) { return *Find(object)->GetComponent<AudioSource>(); }
    // A source without a clip gives an empty name, so callers can compare without a null check.
    std::string ClipOf(const char* object) {
        const AudioSource& source = Source(object);
        return source.clip ? source.clip->name : std::string();
    }

    // Belongs to the scene loaded last; after another load it must be looked up again before use.
    SoundManagerScript* manager = nullptr;
};

struct EffectCase {
    const char* name;
    std::vector<Ask> requests;  // what the sources ask of the device, in order
};

// Req and Once keep the table below short. Once stands for the common case, a one-shot on the main
// source, which leaves that source's own clip alone.
Ask Req(const char* object, const char* clip, RequestKind kind) { return {object, clip, kind}; }
Ask Once(const char* clip) { return Req(kMain, clip, RequestKind::OneShot); }

// Every row of the effect table, with the requests it must make.
const std::vector<EffectCase> kEffects = {
    {"buttonClick", {Once("buttonClick")}},
    {"cameraClick", {Once("cameraClick")}},
    {"punchSound", {Once("punchSound")}},
    {"stickManPunchSound", {Once("stickManPunchSound")}},
    {"selection", {Req(kMain, "selection", RequestKind::Play)}},
    {"mainmenu", {Req(kMain, "mainmenu", RequestKind::Play)}},
    {"hornStart", {Req(kHorn, "horn", RequestKind::Play)}},
    {"hornStop", {Req(kHorn, "", RequestKind::Stop)}},
    {"levelFailed", {Req(kMain, "", RequestKind::Stop), Req(kResult, "levelFailed", RequestKind::Play), Req(kTrack, "", RequestKind::Stop)}},
    {"levelComplete",
     {Req(kMain, "", RequestKind::Stop), Req(kResult, "levelComplete", RequestKind::Play), Req(kTrack, "", RequestKind::Stop)}},
    {"hitCount", {Once("xpIncreament")}},
    {"lightOnOff", {Once("lightOnOff")}},
    {"successfullyPurchased", {Once("carPurchased")}},
    {"timerWarning", {Once("timerWarning")}},
    {"trafficHorn", {Once("horn")}},
    {"robotToCar", {Once("robotToCar")}},
    {"carToRobot", {Once("carToRobot")}},
    {"blast", {Once("blast")}},
};

TEST_F(SoundTest, EveryEffectSoundsItsClipOnItsSourceAsTheTableSays) {
    // A row lost from or added to the list fails here, so the loop cannot quietly cover a
    // different set.
    ASSERT_EQ(kEffects.size(), 18u);
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        LoadScene("sounds");  // a fresh manager: the jingles hide the track
        manager = Live<SoundManagerScript>();
        NewSounds();
        manager->PlayAudioClip(effect.name);
        // Effect and clip names may differ: "hitCount" must ask for "xpIncreament". For a jingle
        // the order counts too: the main source stops, the result source plays, then the track
        // stops.
        EXPECT_EQ(NewAsks(), effect.requests);
    }
}

TEST_F(SoundTest, NamesOutsideTheTablePlayNothing) {
    // Names must match exactly: other capitals or a trailing space play nothing. Clip names such
    // as "horn" are not effect names either.
    for (const char* name : {"ButtonClick", "buttonclick", "buttonClick ", "", "charSound", "horn", "buttonClick_Clip"}) {
        SCOPED_TRACE(name);
        manager->PlayAudioClip(name);
        EXPECT_TRUE(NewSounds().empty());
    }
    // The cast gives the null the type of a C string; a null name is ignored just like an unknown
    // one.
    manager->PlayAudioClip(static_cast<const char*>(nullptr));
    EXPECT_TRUE(NewSounds().empty());
}

TEST_F(SoundTest, OnlySetAndPlayChangesTheMainSourcesClip) {
    manager->PlayAudioClip("selection");
    // Both of these are one-shots, which sound on the main source without replacing its clip, so
    // "selection" is still set afterwards.
    manager->PlayAudioClip("buttonClick");
    manager->PlayAudioClip("trafficHorn");
    EXPECT_EQ(ClipOf(kMain), "selection");
    manager->PlayAudioClip("mainmenu");
    manager->PlayAudioClip("hitCount");
    EXPECT_EQ(ClipOf(kMain), "mainmenu");
    EXPECT_TRUE(Source(kMain).isPlaying());
}

TEST_F(SoundTest, HornStopStopsTheHornEvenIdleAndKeepsItsClipForTheNextStart) {
    // The horn has not been started yet, but its source already holds the clip, and stopping must
    // not clear it.
    manager->PlayAudioClip("hornStop");
    EXPECT_EQ(ClipOf(kHorn), "horn");
    EXPECT_FALSE(Source(kHorn).isPlaying());

    manager->PlayAudioClip("hornStart");
    EXPECT_TRUE(Source(kHorn).isPlaying());
    // The traffic horn is a one-shot on the main source: the horn's stop does not touch it.
    manager->PlayAudioClip("trafficHorn");
    NewSounds();
    manager->PlayAudioClip("hornStop");
    // Exactly one request, on the horn's source: the main source, where the traffic horn sounds,
    // is asked nothing.
    EXPECT_EQ(NewAsks(), std::vector<Ask>{Req(kHorn, "", RequestKind::Stop)});
    EXPECT_FALSE(Source(kHorn).isPlaying());
}

TEST_F(SoundTest, AJingleCutsTheMenuMusicAndHidesTheGameplayTrack) {
    // Both kinds of menu music are paired with both jingles, four runs in all, each on a fresh
    // scene because a jingle leaves the track hidden.
    for (const char* music : {"mainmenu", "selection"}) {
        for (const char* jingle : {"levelComplete", "levelFailed"}) {
            SCOPED_TRACE(std::string(music) + " then " + jingle);
            LoadScene("sounds");
            manager = Live<SoundManagerScript>();
            manager->PlayAudioClip(music);
            manager->PlayAudioClip(jingle);
            EXPECT_FALSE(Source(kMain).isPlaying());
            EXPECT_EQ(ClipOf(kResult), jingle);
            // The track's whole object is switched off, which goes further than stopping its
            // source.
            EXPECT_FALSE(Active(kTrack));
        }
    }
}

TEST_F(SoundTest, AMutedSourceIsAskedButNotHeard) {
    Source(kMain).setMute(true);
    // Clears earlier requests, so the count of one below is the button click alone.
    NewSounds();
    manager->PlayAudioClip("buttonClick");
    const auto sounds = NewSounds();
    ASSERT_EQ(sounds.size(), 1u);
    // The request is still recorded when the source is muted, only marked as not audible, and
    // Heard leaves such entries out.
    EXPECT_FALSE(sounds[0].audible);
    EXPECT_TRUE(Heard(sounds).empty());
}

TEST_F(SoundTest, TheManagerTakesItsOwnSourceAndTagWhenTheSceneStarts) {
    // Compares addresses: the manager must hold the very source on its own object, not another
    // with the same settings.
    EXPECT_EQ(manager->audioSource_Component, &Source(kMain));
    EXPECT_EQ(engine().FindWithTag("soundmanager"), &manager->gameObject());
    // The first child is the background track, which the gameplay scene mutes.
    EXPECT_EQ(manager->transform().GetChild(0)->gameObject().name(), kTrack);
    EXPECT_TRUE(Source(kTrack).isPlaying());
}

}  // namespace
}  // namespace kw::testing
