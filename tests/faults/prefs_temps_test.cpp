// Temp files left by saves that a kill cut short are cleared at start, but only
// the game's own, and only those whose writer is gone or that are hours old: a
// second game process still writing keeps its file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "CoreTestSupport.h"
#include "engine/Log.h"
#include "engine/PictureFiles.h"
#include "engine/Preferences.h"
#include "engine/StaleTemps.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
std::string GonePid() {
    const pid_t child = fork();
    // _exit skips the exit handlers and the stdio buffers copied from the test process, which exit
    // would run and flush a second time.
    if (child == 0) _exit(0);
    // Until it is reaped, an ended child stays a zombie whose id still counts as existing, so the
    // wait has to come before the id is handed out.
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

struct TempCase {
    std::string name;
    bool stale;    // made hours old
    bool removed;  // expected
};

void Place(const fs::path& folder, const std::vector<TempCase>& cases) {
    for (const TempCase& c : cases) {
        // The temporary stream closes at the end of this statement, so its write can't move the
        // file's time forward again after the next line sets it back.
        std::ofstream(folder / c.name) << "half a save";
        if (c.stale) fs::last_write_time(folder / c.name, fs::file_time_type::clock::now() - std::chrono::hours(3));
    }
}

// Looks up just the names in `cases`: an extra file in the folder goes unnoticed. A set holds a
// name once at most, so the count is 0 or 1.
void ExpectLeft(const fs::path& folder, const std::vector<TempCase>& cases) {
    const std::set<std::string> left = Names(folder);
    for (const TempCase& c : cases) EXPECT_EQ(left.count(c.name), c.removed ? 0u : 1u) << c.name;
}

TEST(PrefsTemps, AtStartTheStoreClearsOnlyItsOwnTempsOfWritersGoneOrHoursOld) {
    const TempFolder folder = FreshTestFolder();
    // The parent process stands in for a second running game: its id is alive and differs from
    // this process's own.
    const std::string gone = GonePid(), live = std::to_string(getppid());
    // Age and writer are varied apart: the live writer's "-0" stays while its "-1", three hours
    // old, goes. "tmpabc" is as old but has no process id in its name, so age alone must not
    // remove it.
    const std::vector<TempCase> cases = {
        {"preferences.json.tmp" + gone + "-3", false, true},
        {"preferences.json.tmp" + gone, false, true},  // named before the sequence number
        {"preferences.json.tmp" + live + "-0", false, false},
        {"preferences.json.tmp" + live + "-1", true, true},
        {"preferences.json.tmpabc", true, false},
        {"preferences.json.tmp" + gone + "-x", false, false},
        {"settings.json.tmp" + gone + "-0", false, false},
        {"preferences.json.corrupt-1798118198", true, false},
    };
    Place(folder.path(), cases);
    Log log;
    // The constructor does the clearing, so the files have to be in place before it runs.
    Preferences prefs(folder / "preferences.json", log);
    ExpectLeft(folder.path(), cases);
    // The three removals share one line. The assertion also stops the test before lines()[0] would
    // read an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Removed 3 temp files"), std::string::npos) << log.lines()[0];
}

TEST(PrefsTemps, TheScreenshotsFolderLosesOnlyUnfinishedPicturesOfWritersGoneOrHoursOld) {
    const TempFolder folder = FreshTestFolder();
    const std::string gone = GonePid(), live = std::to_string(getppid());
    const std::vector<TempCase> cases = {
        {".screen_1920x1080_4.ppm." + gone + "-12.part", false, true},
        {".screen_1920x1080_5.ppm." + live + "-0.part", false, false},
        {".screen_1920x1080_6.ppm." + live + "-1.part", true, true},
        {"screen_1920x1080_4.ppm", true, false},
        {".screen_1920x1080_7.ppm.part", true, false},
        {"screen." + gone + "-1.part", false, false},
    };
    Place(folder.path(), cases);
    // Returns how many files it removed: here "_4" with its writer gone and "_6" for its age. The
    // finished picture and the part file without a writer's id are old too, yet stay.
    EXPECT_EQ(RemoveStaleTemps(folder.path(), PartFileWriter), 2);
    ExpectLeft(folder.path(), cases);
}

}  // namespace
}  // namespace kw::testing
