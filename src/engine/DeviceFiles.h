#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace kw {

// The files a player moves between the game and the device by hand. On a desktop the
// player's own folders do that (the music folder, the data folder's screenshots,
// --export-journal), so nothing is offered here; a browser's page has no folders to look
// into, and offers its file picker to bring music in and its downloads to take pictures
// and the journal out.
class DeviceFiles {
public:
    virtual ~DeviceFiles() = default;

    // Whether the player picks the music for the game: the music player then offers it.
    virtual bool picksMusic() const { return false; }
    // Opens the picker for files (or for a whole folder); once the player has chosen, the
    // picked files stand in `folder` in place of the ones picked before, and musicPicks()
    // has grown. Returns at once.
    virtual void PickMusic(const std::filesystem::path& /*folder*/, bool /*wholeFolder*/) {}
    // How many picks have been copied in so far.
    virtual int musicPicks() const { return 0; }

    // Whether files can be handed to the device to keep (the browser's downloads).
    virtual bool downloads() const { return false; }
    // Hands a copy of `file` over, to be kept under `name`. Returns at once.
    virtual void Download(const std::filesystem::path& /*file*/, const std::string& /*name*/) {}
};

// The files of the device this program is built for.
std::unique_ptr<DeviceFiles> MakeDeviceFiles();

}  // namespace kw
