#pragma once
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/MusicScan.h"

namespace kw {

class AudioSource;
class GameObject;
class Text;

// The music panel: the tracks found on the device, played, paused and stepped
// through on one source of its own. The search for tracks starts the first
// time the panel is shown and runs a little each frame; tracks can be played
// as soon as they are found. A track is kept as its path and duration (a
// streamed clip), never as decoded audio.
class MusicPlayer : public Component {
public:
    AudioSource* songAudioSource = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* PlayButton = nullptr;
    std::vector<AudioClipPtr> mp3Song;
    std::optional<std::filesystem::path> www;  // the file whose duration is being read
    int SongCount = 0;
    Text* text = nullptr;
    std::vector<std::string> songName;
    int totalSong = 0;

    // Directory entries the search handles per frame, and files it reads per frame.
    int scanEntriesPerFrame = 64;
    int filesReadPerFrame = 4;
    // The search root: the device's music setting unless the scene sets one.
    std::filesystem::path root;
    MusicScan::FolderCheck folderCheck;  // for tests: refuse folders as a locked one would

    void Awake() override;
    void OnEnable() override;

    void PlaySong();
    void NextSong();
    void PreviousSong();
    void PauseSong();
    Routine AllFile();
    // Nothing: the search starts by itself when the panel first shows.
    void AllSong() {}

    bool scanFinished() const { return scanFinished_; }

private:
    void PlayTrack(bool fromStart);
    void ReadTrack(const std::filesystem::path& file);

    std::optional<MusicScan> scan_;
    std::deque<std::filesystem::path> pending_;
    bool scanFinished_ = false;
    bool paused_ = false;
};

}  // namespace kw
