// Taking the lock in a browser, where flock locks nothing and every tab of the game is a
// process of its own on the one storage. The page asks for the Web Lock "kettlewick-data"
// before the game starts and holds it for its life (scripts/web/site/tabs.js); the browser
// lets go when the tab closes, however it closes. A tab that did not get it is the second
// process: it is told so and writes nothing, not even the lock file.
#include <emscripten.h>
#include <fcntl.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "engine/DataFolderLock.h"

namespace kw {

namespace {

enum class PageLock { Held = 0, HeldElsewhere = 1, Unsupported = 2 };

// What the page got. A program with no page (under node) is alone on its folder.
PageLock AskPage() {
    return static_cast<PageLock>(MAIN_THREAD_EM_ASM_INT({
        if (typeof KettlewickDataLock === 'undefined') return 0;
        const state = KettlewickDataLock.state;
        return state === 'held' ? 0 : state === 'elsewhere' ? 1 : 2;
    }));
}

}  // namespace

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    DataFolderLock lock;
    switch (AskPage()) {
    case PageLock::HeldElsewhere:
        lock.heldElsewhere_ = true;
        lock.refusal_ = "another kettlewick (another tab or window of this browser) is using it";
        return lock;
    case PageLock::Unsupported:
        lock.refusal_ = "this browser has no Web Locks to keep a second tab from writing there too";
        return lock;
    case PageLock::Held:
        break;
    }
    // Kept as on the desktop, where --fresh-data knows it as the game's own file.
    const std::filesystem::path file = folder / kFileName;
    lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock.fd_ < 0) lock.refusal_ = fmt::format("its lock file {} cannot be opened ({})", file.string(), std::strerror(errno));
    return lock;
}

}  // namespace kw
