/*
 * Checks that a folder walk done in small budgeted steps finds the right mp3 files, in the same
 * order whatever the step size. RunScan drives a scan to its end and gathers the files of each
 * step, and the tests compare the result with the list MakeLibrary returns for the tree it builds.
 * The check handed to a scan receives a folder's path and answers with an error code; the tests
 * use it both to feign an unreadable folder and to delete a folder in the middle of a walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MediaTestSupport.h"
#include "engine/MusicScan.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::WriteFile;

// Runs the scan to its end in steps of `budget`, collecting what each step found.
struct ScanRun {
    std::vector<fs::path> found;
    int steps = 0;
    size_t mostFoundInOneStep = 0;
    // Stays false when the step limit ran out first, so tests assert on it before they trust the
    // found files.
    bool finished = false;
};

ScanRun RunScan(MusicScan& scan, int budget, int stepLimit = 100000) {
    ScanRun run;
    while (!scan.finished() && run.steps < stepLimit) {
        scan.Step(budget);
        ++run.steps;
        // The files are taken after every step, so the size of this batch is what a single step
        // yielded.
        const auto found = scan.TakeFound();
        run.mostFoundInOneStep = std::max(run.mostFoundInOneStep, found.size());
        run.found.insert(run.found.end(), found.begin(), found.end());
    }
    run.finished = scan.finished();
    return run;
}

// Works on a copy, so the caller's list keeps the order the scan gave.
std::vector<fs::path> Sorted(std::vector<fs::path> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

class MusicScanTest : public testing::MediaFolderTest {
protected:
    fs::path music() const { return folder / "music"; }

    // Files of every kind the scan must tell apart, two links that loop, and a
    // folder that will be reported unreadable. Returns the files it must find.
    std::vector<fs::path> MakeLibrary() {
        const fs::path root = music();
        // "mp3" has no extension, "song.mp3.txt" ends in another one, and "album.mp3" is a folder,
        // which must be walked rather than reported as a file.
        for (const char* name : {"a.mp3", "Upper.MP3", "mixed.Mp3", "notes.txt", "song.mp3.txt", "mp3",
                                 "album.mp3/inner.mp3", "sub/deep/d.mp3", "sub/deep/cover.jpg",
                                 "locked/hidden.mp3", "locked/inner/also-hidden.mp3"})
            WriteFile(root / name, "x");
        fs::create_directory_symlink(root, root / "sub" / "back-to-top");  // a loop
        // The target is relative to the link's own folder, so it resolves to this same link, and
        // following it ends in an error.
        fs::create_directory_symlink("self", root / "self");                // refers to itself
        // A link to a file counts under its own name, so d.mp3 is expected twice, once by each
        // path; the dangling link is not expected at all.
        fs::create_symlink(root / "sub" / "deep" / "d.mp3", root / "linked.mp3");
        fs::create_symlink(root / "gone.mp3", root / "dangling.mp3");
        return Sorted({root / "a.mp3", root / "Upper.MP3", root / "mixed.Mp3", root / "album.mp3" / "inner.mp3",
                       root / "sub" / "deep" / "d.mp3", root / "linked.mp3"});
    }

    MusicScan::FolderCheck LockedFolderRefused() const {
        // The path is copied into the check, which lives on in the scan after this function
        // returns.
        return [locked = music() / "locked"](const fs::path& opened) {
            return opened == locked ? std::make_error_code(std::errc::permission_denied) : std::error_code{};
        };
    }
};

TEST_F(MusicScanTest, FindsMp3FilesInAnyCaseSkippingLinkedFoldersAndUnreadableOnes) {
    const auto expected = MakeLibrary();
    MusicScan scan(music(), LockedFolderRefused());
    const ScanRun run = RunScan(scan, 50);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(Sorted(run.found), expected);
}

TEST_F(MusicScanTest, EachStepDoesBoundedWorkAndTheOrderDoesNotDependOnTheBudget) {
    MakeLibrary();
    MusicScan byOne(music(), LockedFolderRefused());
    const ScanRun slow = RunScan(byOne, 1);
    MusicScan byMany(music(), LockedFolderRefused());
    const ScanRun fast = RunScan(byMany, 1000);
    ASSERT_TRUE(slow.finished && fast.finished);
    EXPECT_EQ(slow.mostFoundInOneStep, 1u);
    // At least one step per entry of the folders walked (12 + 1 + 2 + 2).
    EXPECT_GE(slow.steps, 17);
    EXPECT_EQ(fast.steps, 1);
    // Compared unsorted, so a different order fails as well as a different set.
    EXPECT_EQ(slow.found, fast.found);
}

TEST_F(MusicScanTest, MissingRootFindsNothing) {
    MusicScan scan(folder / "no-such-folder");
    // With no root to open, the scan is finished before its first step, and a further step must
    // find nothing and do no harm.
    EXPECT_TRUE(scan.finished());
    scan.Step(10);
    EXPECT_TRUE(scan.TakeFound().empty());
}

TEST_F(MusicScanTest, FolderRemovedMidScanIsLeftOutAndTheRestIsFound) {
    const fs::path root = music();
    // Folder order is up to the file system, so how many of these files are found before the
    // removal varies; the test makes no claim about them.
    for (int i = 0; i < 30; ++i) WriteFile(root / "going" / ("g" + std::to_string(i) + ".mp3"), "x");
    WriteFile(root / "going" / "inner" / "i.mp3", "x");
    std::vector<fs::path> kept;
    for (const char* name : {"first/f.mp3", "last/l.mp3", "top.mp3", "last/more/m.mp3"}) {
        WriteFile(root / name, "x");
        kept.push_back(root / name);
    }
    // The moment the walk reaches "going/inner", "going" disappears: the folder
    // being walked and the one about to be opened are both gone.
    bool removed = false;
    MusicScan scan(root, [&](const fs::path& opened) {
        // remove_all gives the number of entries deleted, so the flag shows that the folder was
        // really there. Returning no error sends the scan on to open a folder that has just gone.
        if (opened == root / "going" / "inner") removed = fs::remove_all(root / "going") > 0;
        return std::error_code{};
    });
    const ScanRun run = RunScan(scan, 1);
    ASSERT_TRUE(run.finished);
    ASSERT_TRUE(removed);
    const std::set<fs::path> found(run.found.begin(), run.found.end());
    for (const auto& file : kept) EXPECT_TRUE(found.count(file)) << file;
    EXPECT_FALSE(found.count(root / "going" / "inner" / "i.mp3"));
}

}  // namespace
}  // namespace kw
