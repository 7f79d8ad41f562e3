/*
 * Searches a folder for music a little each frame and plays what it has listed so far. Files pass
 * from scan_ to found_, then to the measurer with their paths kept in measuring_, and end in
 * mp3Song and songName if long enough. AllFile drives this from frame to frame, and a new pick of
 * music throws it all away and starts over. The play, next and previous actions share SongCount
 * and end in PlayTrack.
 */
#include "media/MusicPlayer.h"

#include <fmt/format.h>

#include <cstdlib>

#include "localization/Phrase.h"
#include "media/MediaSettings.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kw {

namespace {
constexpr int kShortestTrackSeconds = 30;  // shorter clips are sound effects, not music
constexpr std::size_t kLongestShownPath = 48;  // characters: a folder's name fits the note's lines

// The folder as a player reads it: the home folder as "~", a long path by its last folders.
std::string ShownFolder(const std::filesystem::path& folder) {
    std::string shown = folder.string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string prefix = home;
        // The slash in the comparison keeps a home of /home/sam from shortening /home/samuel.
        if (shown.starts_with(prefix + "/") || shown == prefix) shown = "~" + shown.substr(prefix.size());
    }
    // Marks where the last folder's name starts; the loop below moves it back one slash at a time
    // while the tail still fits. A cut of 0 returns early, as cut - 1 would wrap round and search
    // the whole string again.
    std::size_t cut = shown.rfind('/');
    if (shown.size() <= kLongestShownPath || cut == std::string::npos || cut == 0) return shown;
    // Whole folder names from the end while they fit, the last one always.
    for (std::size_t before; (before = shown.rfind('/', cut - 1)) != std::string::npos && before > 0 &&
                             shown.size() - before <= kLongestShownPath;)
        cut = before;
    return "…" + shown.substr(cut);
}
}  // namespace

void MusicPlayer::Awake() {
    ForgetTracks();
    // Picks made before this point do not count as new, so Update does not restart the first
    // search for them.
    picksSeen_ = engine().app().files().musicPicks();
}

void MusicPlayer::ForgetTracks() {
    mp3Song.clear();
    songName.clear();
    totalSong = 0;
}

std::filesystem::path MusicPlayer::folder() const { return root.empty() ? MediaSettings::Current().musicRoot : root; }

void MusicPlayer::OnEnable() {
    // Routines stop while the panel is hidden: the search picks up where it was.
    if (scanFinished_) return;
    if (!scan_) {
        searched_ = folder();
        scan_.emplace(searched_, folderCheck);
    }
    StartCoroutine(AllFile());
}

void MusicPlayer::Update() {
    if (engine().app().files().musicPicks() != picksSeen_) SearchAgain();
}

void MusicPlayer::PickMusic(bool wholeFolder) { engine().app().files().PickMusic(folder(), wholeFolder); }

void MusicPlayer::SearchAgain() {
    picksSeen_ = engine().app().files().musicPicks();
    // The routine goes first, since it uses the scan that is reset below. The measurer's results
    // and measuring_ must be dropped together, as they are paired by order. With no scan left and
    // scanFinished_ false, OnEnable then begins a new search.
    StopAllCoroutines();
    measurer_.Forget();
    scan_.reset();
    found_.clear();
    measuring_.clear();
    www.reset();
    scanFinished_ = false;
    ForgetTracks();
    SongCount = 0;
    paused_ = false;
    if (songAudioSource) songAudioSource->Stop();
    if (pauseButton) pauseButton->SetActive(false);
    if (PlayButton) PlayButton->SetActive(true);
    if (text) text->text.clear();
    OnEnable();
}

Routine MusicPlayer::AllFile() {
    while (!scanFinished_) {
        const auto deadline = std::chrono::steady_clock::now() + frameBudget;
        ListMeasured();
        SearchWithin(deadline);
        // The end of the scan is not enough: files may still wait to be handed over or measured,
        // and these take further frames.
        if (scan_->finished() && found_.empty() && measuring_.empty()) {
            scanFinished_ = true;
            scan_.reset();
            break;
        }
        co_await NextFrame{};
    }
}

// Hands over what is waiting, then takes one scan step, until the time is up; the test comes last,
// so even a spent budget gets one round. A file leaves found_ only once the measurer has taken it.
// When the measurer is full, found_ grows to kFoundAhead and the scan pauses, though the last step
// may carry it somewhat past that.
void MusicPlayer::SearchWithin(std::chrono::steady_clock::time_point deadline) {
    do {
        while (!found_.empty() && measurer_.TrySubmit([file = found_.front()] { return ReadMp3Duration(file); })) {
            engine().log().Write(found_.front().string());
            measuring_.push_back(std::move(found_.front()));
            found_.pop_front();
        }
        if (scan_->finished() || found_.size() >= kFoundAhead) break;
        scan_->Step(scanStepEntries);
        for (auto& file : scan_->TakeFound()) found_.push_back(std::move(file));
    } while (std::chrono::steady_clock::now() < deadline);
    if (measuring_.empty()) www.reset();
    else www = measuring_.front();
}

void MusicPlayer::ListMeasured() {
    // Each result belongs to the front of measuring_, so the path is removed even when AddTrack
    // leaves the file out.
    while (auto duration = measurer_.TakeNext()) {
        AddTrack(measuring_.front(), *duration);
        measuring_.pop_front();
    }
}

void MusicPlayer::AddTrack(const std::filesystem::path& file, const std::optional<Mp3Duration>& duration) {
    if (!duration || !duration->LongerThan(kShortestTrackSeconds)) return;
    const std::string name = file.filename().string();
    mp3Song.push_back(AudioClip::Streamed(name, file, duration->seconds()));
    songName.push_back(name);
    ++totalSong;
}

void MusicPlayer::PlaySong() {
    if (mp3Song.empty()) {
        if (text) text->text = Phrase(engine(), "no_sound");
        ShowEmptyNote();
        return;
    }
    if (pauseButton) pauseButton->SetActive(true);
    if (PlayButton) PlayButton->SetActive(false);
    // Play after a pause goes on from where the track stopped.
    PlayTrack(!paused_);
}

void MusicPlayer::NextSong() {
    engine().log().Write(std::to_string(totalSong));
    if (mp3Song.empty()) return;
    // Wraps round: of 5 tracks, 3 goes to 4 and 4 goes to 0.
    SongCount = (SongCount < 0 || SongCount >= totalSong - 1) ? 0 : SongCount + 1;
    PlayTrack(true);
    engine().log().Write(std::to_string(SongCount));
}

void MusicPlayer::PreviousSong() {
    if (mp3Song.empty()) return;
    // Stops at the first track instead of wrapping; there it starts that track again.
    SongCount = (SongCount <= 0 || SongCount > totalSong) ? 0 : SongCount - 1;
    PlayTrack(true);
}

void MusicPlayer::PauseSong() {
    // Only a track that is really playing is marked as paused, so after one that has ended
    // PlaySong starts from the beginning.
    if (songAudioSource && songAudioSource->isPlaying()) {
        songAudioSource->Pause();
        paused_ = true;
    }
    if (pauseButton) pauseButton->SetActive(false);
    if (PlayButton) PlayButton->SetActive(true);
}

void MusicPlayer::ShowEmptyNote() {
    if (!emptyNote) return;
    const std::filesystem::path looked = searched_.empty() ? folder() : searched_;
    // Two lines: a line break inside either would split "30 s" or the folder's name.
    emptyNote->text = Phrase(engine(), scanFinished_ ? "music_looked_in" : "music_still_looking", {ShownFolder(looked)}) +
                      "\n" + Phrase(engine(), "music_short_left_out");
    emptyNote->gameObject().SetActive(true);
}

// Needs at least one listed track, which the callers check. Resuming also needs the source to hold
// the same clip still; otherwise the chosen track starts from its beginning.
void MusicPlayer::PlayTrack(bool fromStart) {
    if (SongCount < 0 || SongCount >= totalSong) SongCount = 0;  // a count set out of range plays the first
    const AudioClipPtr& track = mp3Song[static_cast<size_t>(SongCount)];
    if (text) text->text = songName[static_cast<size_t>(SongCount)];
    if (emptyNote) emptyNote->gameObject().SetActive(false);
    paused_ = false;
    if (!songAudioSource) return;
    if (!fromStart && songAudioSource->clip == track) {
        songAudioSource->UnPause();
        return;
    }
    songAudioSource->clip = track;
    songAudioSource->Play();
    engine().log().Write("Music: playing " + track->streamPath.string());
}

}  // namespace kw
