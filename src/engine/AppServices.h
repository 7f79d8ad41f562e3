#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataFolderLock.h"
#include "engine/DeviceFiles.h"

namespace kw {

class Log;

// What the game asks of the device: its data folder, opening a web address, quitting.
class AppServices {
public:
    // Takes the data folder's lock unless `lock` is one taken already (by --fresh-data).
    // Opens web addresses in the browser only when `opensWebAddresses`.
    AppServices(std::filesystem::path dataDir, bool opensWebAddresses, Log& log,
                std::shared_ptr<DataFolderLock> lock = nullptr);

    // The persistent data folder ($XDG_DATA_HOME/kettlewick, ~/.local/share/kettlewick,
    // or --data-dir). Created on first use.
    const std::filesystem::path& persistentDataPath() const { return dataDir_; }
    // Whether this process may write in the data folder: no other process
    // holds the folder's lock. Otherwise the preferences, the journal and the
    // selfies save nothing.
    bool ownsDataFolder() const { return !lock_->heldElsewhere(); }
    DataFolderAccess dataFolderAccess() const {
        return ownsDataFolder() ? DataFolderAccess::Write : DataFolderAccess::ReadOnly;
    }
    // Why it may not (one line for the player), empty when it may.
    const std::string& notSavingReason() const { return notSavingReason_; }

    // Hands the address to xdg-open as one argument, never through a shell;
    // unless web addresses are opened, it is only logged and recorded. Returns at once.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Music picked in, pictures and the journal handed out, where the device does that.
    DeviceFiles& files() { return *files_; }
    // For tests: a device that offers what this one does not.
    void UseFiles(std::unique_ptr<DeviceFiles> files) { files_ = std::move(files); }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The data folder the desktop uses when none is given.
    static std::filesystem::path DefaultDataDir();

private:
    std::filesystem::path dataDir_;
    std::shared_ptr<DataFolderLock> lock_;
    std::string notSavingReason_;
    bool opensWebAddresses_;
    Log& log_;
    std::vector<std::string> openedUrls_;
    std::unique_ptr<DeviceFiles> files_ = MakeDeviceFiles();
    bool quitRequested_ = false;
};

}  // namespace kw
