// libc functions the game calls that emscripten's libc has not got.
#include <emscripten.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

// One process owns the browser's data folder, so a look before the rename is as good as
// the kernel's check.
extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned int flags) {
    if (flags & ~static_cast<unsigned int>(RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    if ((flags & RENAME_NOREPLACE) && faccessat(newDir, newPath, F_OK, 0) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(oldDir, oldPath, newDir, newPath);
}

// The browser's file systems have no hard links (EMLINK). The game links a written temp
// file under a name that must be free, then unlinks the temp: a rename under that name,
// refused when the name is taken, has the same effect. The lock makes the look and the
// rename one step for the game's threads, the only writers of the data folder.
extern "C" int link(const char* oldPath, const char* newPath) {
    static std::mutex naming;
    const std::lock_guard<std::mutex> lock(naming);
    if (access(newPath, F_OK) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(oldPath, newPath);
}

// No programs start in a browser. The one the game starts is xdg-open with a link: the
// page opens the link in a new tab instead.
extern "C" int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const argv[], char* const[]) {
    if (std::strcmp(file, "xdg-open") != 0 || !argv[0] || !argv[1]) return ENOSYS;
    MAIN_THREAD_EM_ASM(
        {
            if (typeof window !== 'undefined') window.open(UTF8ToString($0), '_blank', 'noopener');
        },
        argv[1]);
    *pid = 0;
    return 0;
}
