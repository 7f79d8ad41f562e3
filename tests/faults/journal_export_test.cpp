// --export-journal onto odd targets: never over one of the game's own files
// (by any name), never blocking on a pipe, and an export that fails leaves
// the one before it whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fcntl.h>
#include <thread>

#include "faults/GameProgram.h"
#include "faults/datafolder_game_process.h"
#include "journal/JournalStore.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// Runs the real program with --export-journal against a scratch data folder and judges it by exit
// status, error text and the bytes left on disk. The constructor fills a journal and a preferences
// file, Export starts one run, and GameFiles takes the snapshot that the own-files test compares
// after each target. The other tests replace the target with a pipe, or limit the size of files so
// that a second export fails partway.
class JournalExport : public ::testing::Test {
protected:
    JournalExport() : scratch(FreshScratchFolder()), data(scratch / "data") {
        fs::create_directories(data);
        auto store = JournalStore::Open(data / "journal.sqlite3", [](std::string) {});
        SetJournalClock clock(UtcMoment(2026, 12, 24, 12));
        // Forty sets make the exported table larger than the 512 bytes that the failing export is
        // later allowed to write. The store is local to the constructor, so it is gone before the
        // program opens the same journal.
        for (int i = 0; i < 40; ++i) {
            SetRecord set;
            set.startedAt = clock.Now();
            set.reps = i;
            set.activeSeconds = 60;
            set.weightKg = 70;
            bool newBest = false;
            EXPECT_TRUE(store->Insert(set, clock, newBest));
        }
        std::ofstream(data / "preferences.json") << R"({"cash": 9000, "unlocklevel": 7})";
    }
    Finished Export(const fs::path& target, const std::function<void()>& beforeExec = {}) {
        return RunGameProgram(scratch, {"--data-dir", data.string(), "--export-journal", target.string()}, "", beforeExec);
    }
    // The game's files, byte for byte.
    std::string GameFiles() { return ReadAll(data / "journal.sqlite3") + ReadAll(data / "preferences.json"); }

    // The order matters: members are initialised as declared, and data is built from scratch.
    fs::path scratch, data;
};

TEST_F(JournalExport, NeverGoesOverOneOfTheGamesOwnFiles) {
    struct Target {
        const char* what;
        fs::path (*make)(const fs::path& dataDir, const fs::path& scratchDir);
    };
    const Target targets[] = {
        {"the journal", [](const fs::path& dataDir, const fs::path&) { return dataDir / "journal.sqlite3"; }},
        {"the preferences", [](const fs::path& dataDir, const fs::path&) { return dataDir / "preferences.json"; }},
        {"the preferences by another path",
         [](const fs::path& dataDir, const fs::path&) { return dataDir / ".." / "data" / "." / "preferences.json"; }},
        {"a hard link to the journal",
         [](const fs::path& dataDir, const fs::path& scratchDir) {
             // A hard link has a path of its own that resolves to nothing else, so comparing
             // names, even resolved ones, cannot reveal the journal; the identity of the file has
             // to be compared.
             fs::create_hard_link(dataDir / "journal.sqlite3", scratchDir / "hard.csv");
             return scratchDir / "hard.csv";
         }},
        {"a symbolic link to the preferences",
         [](const fs::path& dataDir, const fs::path& scratchDir) {
             fs::create_symlink(dataDir / "preferences.json", scratchDir / "soft.csv");
             return scratchDir / "soft.csv";
         }},
    };
    const std::string before = GameFiles();
    for (const Target& target : targets) {
        const Finished done = Export(target.make(data, scratch));
        EXPECT_EQ(done.status, 1) << target.what;
        EXPECT_NE(done.err.find("it is one of the game's own files"), std::string::npos) << target.what << ": " << done.err;
        EXPECT_TRUE(GameFiles() == before) << target.what << " changed";
    }
}

TEST_F(JournalExport, RefusesAPipeWithoutWaitingForAReader) {
    const fs::path pipe = scratch / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Should the game wait for a reader, one comes after a while, so that
    // the test fails rather than hangs.
    std::atomic<bool> finished{false}, rescued{false};
    std::thread rescuer([&] {
        // Opening a pipe for writing normally blocks until a reader opens it. The thread looks
        // every 100 ms, 300 times, so it steps in after about 30 seconds; a quick refusal sets
        // finished and lets it leave within one sleep.
        for (int tenth = 0; tenth < 300 && !finished; ++tenth) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (finished) return;
        rescued = true;
        const int fd = ::open(pipe.c_str(), O_RDONLY);
        char sink[4096];
        // Reading on to the end keeps a writer from stalling on a full pipe or being killed
        // because its reader has gone.
        while (fd >= 0 && ::read(fd, sink, sizeof sink) > 0) {}
        if (fd >= 0) ::close(fd);
    });
    const Finished done = Export(pipe);
    finished = true;
    rescuer.join();
    EXPECT_FALSE(rescued) << "the export waited for a reader of the pipe";
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("it is not a regular file"), std::string::npos) << done.err;
}

TEST_F(JournalExport, OneThatFailsLeavesTheEarlierExportWhole) {
    const fs::path out = scratch / "sets.csv";
    ASSERT_EQ(Export(out).status, 0);
    const std::string earlier = ReadAll(out);
    // Guards the test itself: an export of 512 bytes or less would fit under the limit below and
    // never fail.
    ASSERT_GT(earlier.size(), 1000u);
    // No file may grow past 512 bytes: the disk is all but full.
    const Finished done = Export(out, [] {
        // Going past the size limit raises SIGXFSZ, which kills the process by default. Ignored,
        // it lets the write fail with an error the program can report. Both the ignored signal and
        // the limit carry over into the program that is executed.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{512, 512};
        setrlimit(RLIMIT_FSIZE, &small);
    });
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("nothing there changed"), std::string::npos) << done.err;
    EXPECT_TRUE(ReadAll(out) == earlier) << "the earlier export changed";
    // A temporary file for sets.csv would lie beside it under a name starting with a dot, so a
    // failed export must clear that away as well.
    for (const auto& entry : fs::directory_iterator(scratch))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".sets.csv")) << "a temp file was left: " << entry.path();
}

}  // namespace
}  // namespace kw::testing
