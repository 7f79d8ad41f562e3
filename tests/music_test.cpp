/*
 * Tests the music player twice over: alone in a small scene with generated mp3 files, and through
 * the buttons of the gym. In the first part the library is encoded once for the suite, while each
 * test gets a new scene whose panel starts closed; opening it lets the search run, and the checks
 * on the track list wait for it to end. In the second part a level is started, its objective
 * dismissed, and the buttons are clicked as a player would, with an empty music folder. Searches
 * are waited for in real time, playing and delays in game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FakeDeviceFiles.h"
#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "MediaTestSupport.h"
#include "media/MediaSettings.h"
#include "media/MusicPlayer.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// One library for the suite (encoding is the slow part): the tracks that count,
// a 30-second clip that does not, a corrupt file, a folder link back to the top
// and a folder that refuses to be read.
class MusicPlayerTest : public testing::GameTest {
protected:
    // Runs once before the suite's first test. The process id in the folder's name keeps two runs
    // at the same time apart, and a leftover folder of that name is cleared first. The files must
    // not be changed by a test, since the later ones read the same library.
    static void SetUpTestSuite() {
        library_ = fs::temp_directory_path() / ("kw-music-" + std::to_string(::getpid()));
        fs::remove_all(library_);
        fs::create_directories(library_ / "album" / "disc");
        fs::create_directories(library_ / "locked");
        // The lengths sit around the limit of 30 seconds: 31 counts, exactly 30 does not. LOUD.MP3
        // shows that the extension is matched in capitals too, and hidden45.mp3 is long enough to
        // be listed if its folder were ever read. The chain stops at the first file that fails,
        // which leaves made_ false for SetUp to report.
        made_ = testing::MakeToneMp3(library_ / "long40.mp3", 40) &&
                testing::MakeToneMp3(library_ / "album" / "long35.mp3", 35) &&
                testing::MakeToneMp3(library_ / "album" / "disc" / "LOUD.MP3", 33) &&
                testing::MakeToneMp3(library_ / "just31.mp3", 31) &&
                testing::MakeToneMp3(library_ / "exactly30.mp3", 30) &&
                testing::MakeToneMp3(library_ / "locked" / "hidden45.mp3", 45);
        testing::WriteFile(library_ / "corrupt.mp3", std::string(5000, '\x55'));
        testing::WriteFile(library_ / "notes.txt", "not music");
        // A search that followed this link would come back to the top and find the same tracks
        // again, which the exact comparison with ExpectedTracks would show.
        fs::create_directory_symlink(library_, library_ / "album" / "loop");
    }
    static void TearDownTestSuite() { fs::remove_all(library_); }

    // In the order std::sort gives, where capitals come before small letters; hence LOUD.MP3
    // first. Compare it with SortedNames, not with songName, whose order is that of the search.
    static std::vector<std::string> ExpectedTracks() { return {"LOUD.MP3", "just31.mp3", "long35.mp3", "long40.mp3"}; }

    // Builds the panel by hand with just the parts the player needs. A failed ASSERT here keeps
    // the test's body from running, so the tests can use panel_ and player_ without checking them.
    void SetUp() override {
        ASSERT_TRUE(made_) << "lame is missing or failed: run scripts/setup.sh";
        engine().RegisterScene("MusicPanel", [](Scene& scene) {
            GameObject& panel = scene.CreateObject("musicPlayer");
            auto& source = panel.AddComponent<AudioSource>();
            auto& player = panel.AddComponent<MusicPlayer>();
            player.songAudioSource = &source;
            player.root = library_;
            // The refusal is given by this check and not by the folder's real permissions, so it
            // does not depend on which user runs the tests.
            player.folderCheck = [](const fs::path& folder) {
                return folder.filename() == "locked" ? std::make_error_code(std::errc::permission_denied) : std::error_code{};
            };
            player.text = &scene.CreateObject("text", panel).AddComponent<kw::Text>();
            player.PlayButton = &scene.CreateObject("PlayButton", panel);
            player.pauseButton = &scene.CreateObject("pauseButton", panel);
            player.pauseButton->SetActive(false);
            panel.SetActive(false);  // as in the gym: the search waits for the panel to open
        });
        SetPref("lang", std::string("en"));  // the panel's own line is compared in English
        LoadScene("MusicPanel");
        panel_ = Find("musicPlayer");
        ASSERT_TRUE(panel_);
        player_ = panel_->GetComponent<MusicPlayer>();
    }

    // Opens the panel and runs frames until the search has ended, for ten real seconds at most. A
    // timeout fails the test but returns only from this helper.
    void OpenPanelAndScan() {
        panel_->SetActive(true);
        ASSERT_TRUE(RunUntilInRealTime([this] { return player_->scanFinished(); }, 10)) << "the search never ended";
    }

    // Sorts a copy: the player's own list must keep its order, because its indices match those of
    // mp3Song.
    std::vector<std::string> SortedNames() const {
        auto names = player_->songName;
        std::sort(names.begin(), names.end());
        return names;
    }
    // The name of the clip that is sounding now. A paused track reads as "(nothing)" too, although
    // its clip may still be set.
    std::string Playing() const {
        const AudioSource* source = player_->songAudioSource;
        return source->isPlaying() && source->clip ? source->clip->name : std::string("(nothing)");
    }

    static inline fs::path library_;
    static inline bool made_ = false;
    // Found anew in SetUp for each test; the scene owns both objects.
    GameObject* panel_ = nullptr;
    MusicPlayer* player_ = nullptr;
};

// Besides the names, this checks that mp3Song and songName stay in step, index by index, and that
// the clips are streams with no decoded samples held in memory.
TEST_F(MusicPlayerTest, TheSearchKeepsTracksLongerThanThirtySecondsAsStreamedClips) {
    OpenPanelAndScan();
    EXPECT_EQ(SortedNames(), ExpectedTracks());
    ASSERT_EQ(player_->mp3Song.size(), player_->songName.size());
    EXPECT_EQ(player_->totalSong, static_cast<int>(player_->songName.size()));
    for (size_t i = 0; i < player_->mp3Song.size(); ++i) {
        const AudioClip& clip = *player_->mp3Song[i];
        EXPECT_TRUE(clip.streamed()) << clip.name;
        EXPECT_TRUE(clip.samples.empty()) << clip.name;
        EXPECT_EQ(clip.name, player_->songName[i]);
        EXPECT_EQ(clip.streamPath.filename().string(), player_->songName[i]);
        if (clip.name == "just31.mp3") { EXPECT_DOUBLE_EQ(clip.length(), 31.0); }
    }
    // Every mp3 the search reached is logged by its full path; the refused folder's is not.
    EXPECT_TRUE(engine().log().Contains((library_ / "exactly30.mp3").string()));
    EXPECT_TRUE(engine().log().Contains((library_ / "corrupt.mp3").string()));
    EXPECT_FALSE(engine().log().Contains("hidden45.mp3"));
}

// Goes through the search's life: not begun while the panel is closed, under way with the first
// track playable, halted by closing, and finished after opening again.
TEST_F(MusicPlayerTest, TheSearchWaitsForThePanelAndGoesOnAfterItIsClosedAndOpenedAgain) {
    Frames(30);
    EXPECT_TRUE(player_->songName.empty());
    player_->PlaySong();
    EXPECT_EQ(player_->text->text, "No sound");
    EXPECT_EQ(Playing(), "(nothing)");

    player_->scanStepEntries = 1;  // one entry a frame: the search is still going when the first track is listed
    player_->frameBudget = {};
    panel_->SetActive(true);
    // Stops at the first track listed. The check after it matters: had the search already ended,
    // the rest of the test would prove nothing about halting it.
    ASSERT_TRUE(RunUntilInRealTime([this] { return player_->totalSong >= 1; }, 5));
    EXPECT_FALSE(player_->scanFinished());
    // The first track found plays at once, while the search goes on.
    player_->PlaySong();
    // Index 0 is whichever track the search met first, so the name is taken from the list and not
    // written out.
    EXPECT_EQ(Playing(), player_->songName[0]);
    EXPECT_EQ(player_->text->text, player_->songName[0]);

    panel_->SetActive(false);
    // The count is taken after the panel closes; sixty more frames must not add to it.
    const int foundWhileOpen = player_->totalSong;
    Frames(60);
    EXPECT_EQ(player_->totalSong, foundWhileOpen);
    OpenPanelAndScan();
    EXPECT_EQ(SortedNames(), ExpectedTracks());  // nothing twice, nothing lost
}

// SongCount is the index of the current track, not a number of tracks. With the four expected
// tracks last is 3: next goes from 3 round to 0, while previous from 0 stays at 0. Indices out of
// range are brought back to the first track, so -3 with next gives 0 and not -2, and 5 with
// previous gives 0 and not 4.
TEST_F(MusicPlayerTest, NextAndPreviousWrapAndPlayFromTheStart) {
    OpenPanelAndScan();
    const int last = player_->totalSong - 1;
    struct Case {
        int from;
        bool next;
        int to;
    };
    for (const Case c : {Case{last, true, 0}, Case{0, true, 1}, Case{-3, true, 0}, Case{0, false, 0}, Case{2, false, 1},
                         Case{last + 2, false, 0}}) {
        player_->SongCount = c.from;
        c.next ? player_->NextSong() : player_->PreviousSong();
        EXPECT_EQ(player_->SongCount, c.to) << (c.next ? "next" : "previous") << " from " << c.from;
        EXPECT_EQ(Playing(), player_->songName[static_cast<size_t>(c.to)]);
        EXPECT_EQ(player_->text->text, player_->songName[static_cast<size_t>(c.to)]);
        // Close to zero means the track began at its start.
        EXPECT_LT(player_->songAudioSource->time(), 0.05);
    }
}

// Pins a difference between the two ways to start a track: PlaySong swaps the play button for the
// pause button, whereas NextSong after a pause plays but leaves the buttons as they were.
TEST_F(MusicPlayerTest, PlayResumesAPausedTrackWhileNextLeavesThePlayButtonShown) {
    OpenPanelAndScan();
    player_->PlaySong();
    EXPECT_TRUE(player_->pauseButton->activeSelf());
    EXPECT_FALSE(player_->PlayButton->activeSelf());
    Seconds(2);
    player_->PauseSong();
    EXPECT_EQ(Playing(), "(nothing)");
    EXPECT_FALSE(player_->pauseButton->activeSelf());
    EXPECT_TRUE(player_->PlayButton->activeSelf());

    // The second spent paused must not count: after 2 seconds of playing the position is still
    // about 2.0, not 3.0 and not 0.
    Seconds(1);
    player_->PlaySong();
    EXPECT_EQ(Playing(), player_->songName[0]);
    EXPECT_NEAR(player_->songAudioSource->time(), 2.0, 0.1);  // went on, did not start again

    player_->PauseSong();
    player_->NextSong();
    EXPECT_EQ(Playing(), player_->songName[1]);
    EXPECT_TRUE(player_->PlayButton->activeSelf());
    EXPECT_FALSE(player_->pauseButton->activeSelf());
}

// The panel is never opened, so the list is empty. SongCount has to stay 0, or a later first track
// would be skipped.
TEST_F(MusicPlayerTest, WithNoTracksNextAndPreviousDoNothing) {
    Frames(1);
    player_->NextSong();
    player_->PreviousSong();
    EXPECT_EQ(player_->SongCount, 0);
    EXPECT_EQ(Playing(), "(nothing)");
}

// Where the player picks the music (a browser), the search runs again on each pick, with
// its rules, and a new pick stands in place of the one before.
TEST_F(MusicPlayerTest, EachPickIsSearchedAgainInPlaceOfTheOneBefore) {
    // The fake device records which picks were asked for and hands over files when told to, in
    // place of a real file dialog.
    auto& device = testing::FakeDeviceFiles::UseIn(engine());
    const testing::TempFolder picked = testing::FreshTestFolder();
    // The root starts as an empty folder, so the first search ends with no tracks and whatever is
    // listed later came from a pick.
    player_->root = picked.path();
    OpenPanelAndScan();
    EXPECT_TRUE(player_->songName.empty());

    player_->PickMusic(true);
    EXPECT_EQ(device.picksAsked, (std::vector<testing::FakeDeviceFiles::Pick>{{picked.path(), true}}));
    // The search before has already ended, so one frame is run after the delivery; otherwise the
    // wait could be met by that earlier result.
    const auto searchAfterPick = [this, &device](const std::vector<fs::path>& files) {
        device.Deliver(files);
        Frames(1);
        ASSERT_TRUE(RunUntilInRealTime([this] { return player_->scanFinished(); }, 10)) << "the search never ended";
    };
    // Three files are delivered but two listed: the 30-second limit holds for picked files as
    // well.
    searchAfterPick({library_ / "long40.mp3", library_ / "exactly30.mp3", library_ / "album" / "long35.mp3"});
    EXPECT_EQ(SortedNames(), (std::vector<std::string>{"long35.mp3", "long40.mp3"}));
    player_->NextSong();
    EXPECT_NE(Playing(), "(nothing)");
    // The logged path lies in the picked folder, not in the library the files were taken from.
    EXPECT_TRUE(engine().log().Contains("Music: playing " + (picked.path() / Playing()).string()));

    player_->PickMusic(false);
    searchAfterPick({library_ / "just31.mp3"});
    // Compared without sorting, as one track has only one order. It also shows that the two tracks
    // of the first pick are gone.
    EXPECT_EQ(player_->songName, (std::vector<std::string>{"just31.mp3"}));
    EXPECT_EQ(Playing(), "(nothing)") << "the track of the earlier pick stops";
    EXPECT_TRUE(player_->PlayButton->activeSelf());
    EXPECT_FALSE(player_->pauseButton->activeSelf());
    player_->PlaySong();
    EXPECT_EQ(Playing(), "just31.mp3");
}

}  // namespace
}  // namespace kw

namespace kw {
namespace {

namespace fs = std::filesystem;

// The music, music-off and sprint buttons in the gym, over an empty music folder.
class GymMusicTest : public testing::GameTest {
protected:
    // Set in the constructor, which runs before SetUp and before a level is loaded. The data
    // folder holds no tracks, so the player's list stays empty.
    GymMusicTest() { MediaSettings::Current().musicRoot = dataDir(); }

    // Can be called several times in one test. Each call loads the level again and looks up
    // gamePlay_ anew, so pointers taken from the level before must not be used after it.
    void Start(int level) {
        SetPref("lang", std::string("en"));
        StartLevel(level);
        gamePlay_ = Live<GamePlayScript>();
        ASSERT_TRUE(gamePlay_);
        gamePlay_->OkObjectiveButton_OnClick();  // the walking controls show
        Frames(1);
    }
    // Both sources are looked up at each call instead of being kept, because a test may restart
    // the level between two uses.
    AudioSource* BackgroundTrack() { return Find("gamePlayTrack")->GetComponent<AudioSource>(); }
    AudioSource* MusicSource() { return Find("musicPlayer")->GetComponent<AudioSource>(); }

    GamePlayScript* gamePlay_ = nullptr;
};

// The jogging level is 2; levels 1 and 4 stand for those without the bar and the sprint button.
// Turning music on mutes the background track in each of them.
TEST_F(GymMusicTest, MusicOnShowsThePanelAndInTheJoggingLevelTheBarThenTheSprintButton) {
    for (const int level : {2, 1, 4}) {
        Start(level);
        const bool jogging = level == 2;
        ASSERT_TRUE(Click("musicButton"));
        EXPECT_TRUE(Active("musicPlayer"));
        EXPECT_FALSE(Active("musicButton"));
        EXPECT_TRUE(Active("musicOffButton"));
        EXPECT_TRUE(MusicSource()->enabled());
        EXPECT_TRUE(BackgroundTrack()->mute());
        EXPECT_TRUE(gamePlay_->currentPlayer->GetComponent<Animator>()->GetBool("headPhone"));
        EXPECT_EQ(Active("exericesFilBar"), jogging) << "level " << level;
        // The two waits close in on a delay of about one second: at 0.9 s the sprint button is
        // still hidden, at 1.05 s it is there and the headPhone flag has dropped again.
        Seconds(0.9);
        EXPECT_FALSE(Active("sprintButton")) << "level " << level;
        Seconds(0.15);
        EXPECT_EQ(Active("sprintButton"), jogging) << "level " << level;
        EXPECT_FALSE(gamePlay_->currentPlayer->GetComponent<Animator>()->GetBool("headPhone"));
        // With no music on the device the panel says so.
        ASSERT_TRUE(Click("musicPlayer/PlayButton"));
        EXPECT_EQ(Text("musicPlayer/text"), "No sound");
    }
}

// "No sound" says why, under it: where the game looked, and that tracks of
// 30 s or less are not listed.
TEST_F(GymMusicTest, AnEmptyListSaysWhereTheGameLookedAndThatShortTracksAreNotListed) {
    struct Case {
        const char* lang;
        const char* noSound;
        std::vector<std::string> said;
    };
    const Case cases[] = {{"en", "No sound", {"Looked in", "30 s or less are not listed"}},
                          {"zh", "没有音乐", {"查找位置", "不列出 30 秒及以下的曲目"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Start(1);
        // Has to follow Start, which sets the language preference back to English for every case.
        LocalizationManager::GetInstance(engine()).setLang(c.lang);
        ASSERT_TRUE(Click("musicButton"));
        // The note is still hidden when the panel opens; it appears once play is pressed with an
        // empty list.
        EXPECT_FALSE(Active("musicPlayer/emptyNote"));
        // Waits for the search to end, so that the list is known to be empty and not just unfilled
        // when play is pressed.
        ASSERT_TRUE(RunUntilInRealTime([this] { return gamePlay_->musicPlayerScript->scanFinished(); }, 10));
        ASSERT_TRUE(Click("musicPlayer/PlayButton"));
        EXPECT_EQ(Text("musicPlayer/text"), c.noSound);
        ASSERT_TRUE(Active("musicPlayer/emptyNote"));
        // A missing text becomes an empty string, which then fails the searches below with a
        // readable message.
        const std::string note = Text("musicPlayer/emptyNote").value_or("");
        // Looks only for the folder's last name, so the note is free to write the path before it
        // in another way.
        EXPECT_NE(note.find(dataDir().filename().string()), std::string::npos) << note << " / " << dataDir();
        for (const std::string& words : c.said) EXPECT_NE(note.find(words), std::string::npos) << note;
    }
}

// The panel offers a pick of files or of a folder only where the device picks music.
TEST_F(GymMusicTest, ThePanelOffersPicksOnlyWhereTheDevicePicksMusic) {
    // First with the usual device, where neither button may exist.
    Start(1);
    EXPECT_FALSE(Find("PickMusicFiles"));
    EXPECT_FALSE(Find("PickMusicFolder"));

    auto& device = testing::FakeDeviceFiles::UseIn(engine());
    // The level is started again after the device is replaced, so that its panel is built with the
    // new one.
    Start(1);
    ASSERT_TRUE(Click("musicButton"));
    ASSERT_TRUE(Click("PickMusicFiles"));
    ASSERT_TRUE(Click("PickMusicFolder"));
    // The picks are compared in the order of the clicks: false for files, then true for a folder,
    // both for the folder the game searches.
    EXPECT_EQ(device.picksAsked,
              (std::vector<testing::FakeDeviceFiles::Pick>{{MediaSettings::Current().musicRoot, false},
                                                           {MediaSettings::Current().musicRoot, true}}));
}

// With sound on, the background track must be heard again after music off; with sound off it must
// stay muted.
TEST_F(GymMusicTest, MusicOffBringsTheBackgroundTrackBackOnlyWithSoundOn) {
    for (const bool sound : {true, false}) {
        Start(1);
        GameConstants::isSound = sound;
        // The sound setting is changed after the level has started, so the track's mute is set by
        // hand to match it.
        BackgroundTrack()->setMute(!sound);
        ASSERT_TRUE(Click("musicButton"));
        ASSERT_TRUE(Click("musicOffButton"));
        EXPECT_FALSE(Active("musicPlayer"));
        EXPECT_TRUE(Active("musicButton"));
        EXPECT_FALSE(Active("musicOffButton"));
        EXPECT_FALSE(MusicSource()->enabled());
        EXPECT_EQ(BackgroundTrack()->mute(), !sound) << "sound " << sound;
    }
}

// Follows exericesBarCheck through a sprint: refused while the stick rests, begun once it is held,
// kept after the stick is let go, and ended by releasing the button.
TEST_F(GymMusicTest, SprintStartsTheBarOnlyWhileMovingAndHoldsItUntilReleased) {
    Start(2);
    ASSERT_TRUE(Click("musicButton"));
    // Just past the second or so the sprint button takes to appear after music is turned on.
    Seconds(1.1);
    auto* sprint = Find("sprintButton")->GetComponent<Button>();
    ASSERT_TRUE(sprint && sprint->IsInteractable());

    // The handlers are called directly because press and release are checked apart, with frames
    // and stick changes between them.
    sprint->OnPointerDown({});
    EXPECT_FALSE(gamePlay_->exericesBarCheck);  // the stick rests
    sprint->OnPointerUp({}, true);

    ASSERT_TRUE(HoldJoystick(engine(), {1, 0}));
    // Frames for the game to take in the stick before the button is pressed.
    Frames(2);
    sprint->OnPointerDown({});
    EXPECT_TRUE(gamePlay_->exericesBarCheck);
    ReleaseJoystick(engine());
    Frames(30);
    EXPECT_TRUE(gamePlay_->exericesBarCheck);  // stopping does not end the sprint
    sprint->OnPointerUp({}, false);            // released off the button
    EXPECT_FALSE(gamePlay_->exericesBarCheck);
}

}  // namespace
}  // namespace kw
