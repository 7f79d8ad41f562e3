// The browser's side of the files a player moves by hand: the page's file picker brings
// music into the folder the music player searches, and its downloads take pictures and
// the journal's CSV out (scripts/web/site/files.js).
#include <emscripten.h>

#include <atomic>

#include "engine/DeviceFiles.h"

namespace kw {
namespace {

std::atomic<int> musicPicks{0};

class BrowserFiles final : public DeviceFiles {
public:
    bool picksMusic() const override { return true; }
    void PickMusic(const std::filesystem::path& folder, bool wholeFolder) override {
        MAIN_THREAD_EM_ASM(
            {
                if (typeof KettlewickPickMusic === 'function') KettlewickPickMusic(UTF8ToString($0), !!$1);
            },
            folder.c_str(), wholeFolder);
    }
    int musicPicks() const override { return kw::musicPicks.load(); }

    bool downloads() const override { return true; }
    void Download(const std::filesystem::path& file, const std::string& name) override {
        MAIN_THREAD_EM_ASM(
            {
                if (typeof KettlewickDownload === 'function') KettlewickDownload(UTF8ToString($0), UTF8ToString($1));
            },
            file.c_str(), name.c_str());
    }
};

}  // namespace

std::unique_ptr<DeviceFiles> MakeDeviceFiles() { return std::make_unique<BrowserFiles>(); }

}  // namespace kw

// The page calls this once the picked files stand in the music folder.
extern "C" EMSCRIPTEN_KEEPALIVE void kw_web_MusicPicked() { ++kw::musicPicks; }
