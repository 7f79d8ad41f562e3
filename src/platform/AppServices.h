#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kw {

class Log;

// What the game asks of the device: its data folder, opening a web address, quitting.
class AppServices {
public:
    AppServices(std::filesystem::path dataDir, bool headless, Log& log);

    // The persistent data folder ($XDG_DATA_HOME/kettlewick, ~/.local/share/kettlewick,
    // or --data-dir). Created on first use.
    const std::filesystem::path& persistentDataPath() const { return dataDir_; }

    // Hands the address to xdg-open as one argument, never through a shell;
    // headless, it is only recorded. Returns at once.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The data folder the desktop uses when none is given.
    static std::filesystem::path DefaultDataDir();

private:
    std::filesystem::path dataDir_;
    bool headless_;
    Log& log_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

}  // namespace kw
