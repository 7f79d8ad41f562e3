/*
 * Keeps the one shared settings value and works out the default music folder.
 */
#include "media/MediaSettings.h"

#include <cstdlib>

#include "engine/RunValue.h"

namespace kw {

namespace {
RunValue<MediaSettings> settings;
}  // namespace

MediaSettings& MediaSettings::Current() { return settings.value; }

std::filesystem::path MediaSettings::DefaultMusicRoot() {
#ifdef __ANDROID__
    return "/storage/emulated/0";
#else
    // An empty variable counts as unset; with neither set, the result is a relative path.
    if (const char* music = std::getenv("XDG_MUSIC_DIR"); music && *music) return music;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Music";
    return "Music";
#endif
}

}  // namespace kw
