#pragma once
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/InOrderWorker.h"
#include "engine/Mp3Info.h"
#include "engine/MusicScan.h"

namespace kw {

class AudioSource;
class GameObject;
class Text;

// The music panel: the tracks found on the device, played, paused and stepped
// through on one source of its own. The search for tracks starts the first
// time the panel is shown and runs each frame for at most `frameBudget` of the
// frame's time; the files it finds are measured one at a time on a worker of
// the panel's own, so a slow file (no header) never stalls a frame, and
// are listed in the order found. Tracks can be played as soon as they are
// listed. A track is kept as its path and duration (a streamed clip), never as
// decoded audio.
class MusicPlayer : public Component {
public:
    AudioSource* songAudioSource = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* PlayButton = nullptr;
    std::vector<AudioClipPtr> mp3Song;
    std::optional<std::filesystem::path> www;  // the oldest file whose duration is being read
    int SongCount = 0;
    Text* text = nullptr;
    // Under "No sound": where the search looked and which files it leaves out.
    Text* emptyNote = nullptr;
    std::vector<std::string> songName;
    int totalSong = 0;

    // The main thread's time for the search each frame, spent in steps of
    // `scanStepEntries` directory entries (at least one step a frame).
    std::chrono::microseconds frameBudget{1000};
    int scanStepEntries = 16;
    // The search root: the device's music setting unless the scene sets one.
    std::filesystem::path root;
    MusicScan::FolderCheck folderCheck;  // for tests: refuse folders as a locked one would

    void Awake() override;
    void OnEnable() override;
    // Searches again from the start once a pick of music has come in.
    void Update() override;

    void PlaySong();
    void NextSong();
    void PreviousSong();
    void PauseSong();
    Routine AllFile();
    // Nothing: the search starts by itself when the panel first shows.
    void AllSong() {}
    // Where the player picks the music (see DeviceFiles): asks for files, or a whole
    // folder, to stand in the searched folder in place of an earlier pick.
    void PickMusic(bool wholeFolder);

    bool scanFinished() const { return scanFinished_; }
    // The folder searched: `root`, else the device's music setting.
    std::filesystem::path folder() const;

private:
    void PlayTrack(bool fromStart);
    void ForgetTracks();
    void ShowEmptyNote();
    // Forgets the tracks and the search, and stops the track that plays: a pick replaced the files.
    void SearchAgain();
    // Lists the files measured so far, in the order they were found.
    void ListMeasured();
    void AddTrack(const std::filesystem::path& file, const std::optional<Mp3Duration>& duration);
    // Searches until the budget of this frame is spent, handing what it finds to the measurer.
    void SearchWithin(std::chrono::steady_clock::time_point deadline);

    std::filesystem::path searched_;  // the root of the search, once it began
    std::optional<MusicScan> scan_;
    std::deque<std::filesystem::path> found_;      // not handed to the measurer yet
    std::deque<std::filesystem::path> measuring_;  // handed over, in order, not listed yet
    InOrderWorker<std::optional<Mp3Duration>> measurer_{kFilesMeasuredAhead};
    bool scanFinished_ = false;
    bool paused_ = false;
    int picksSeen_ = 0;  // the device's count of picks when the search began

    // Files waiting for the measurer, and found files waiting to be handed over, at most.
    static constexpr std::size_t kFilesMeasuredAhead = 64;
    static constexpr std::size_t kFoundAhead = 256;
};

}  // namespace kw
