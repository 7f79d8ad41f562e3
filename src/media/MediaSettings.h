#pragma once
#include <filesystem>

namespace kw {

// Where the device's own music is searched for. On a phone it is the shared
// storage; on the desktop the user's music folder, unless the command line
// names another (--music-dir).
struct MediaSettings {
    std::filesystem::path musicRoot = DefaultMusicRoot();

    // The settings of this process, read by the music player when it starts a scan.
    static MediaSettings& Current();
    // "/storage/emulated/0" on Android; elsewhere $XDG_MUSIC_DIR, else ~/Music.
    static std::filesystem::path DefaultMusicRoot();
};

}  // namespace kw
