// The data folder's lock on odd lock files: it never hangs, never follows a
// link out of the folder, and a second taker is told who holds it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "faults/datafolder_game_process.h"
#include "engine/DataFolderLock.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLock, ASecondTakerIsToldWhoHoldsItUntilTheHolderLetsGo) {
    const fs::path folder = FreshScratchFolder();
    {
        const DataFolderLock first = DataFolderLock::Take(folder);
        ASSERT_TRUE(first.held()) << first.refusal();
        const DataFolderLock second = DataFolderLock::Take(folder);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(second.refusal(), "another kettlewick (process " + std::to_string(::getpid()) + ") is using it");
    }
    EXPECT_TRUE(DataFolderLock::Take(folder).held()) << "the lock outlived its holder";
}

// The lock file still names a game that has ended while another program
// holds its lock: the message names no process.
TEST(DataFolderLock, AnotherProgramHoldingTheLockIsNotTakenForAGame) {
    const fs::path folder = FreshScratchFolder();
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    std::ofstream(folder / DataFolderLock::kFileName) << ended << "\n";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {  // a program of its own, holding the lock file
        const int fd = ::open((folder / DataFolderLock::kFileName).c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || write(ready[1], "!", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const DataFolderLock lock = DataFolderLock::Take(folder);
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EXPECT_TRUE(lock.heldElsewhere());
    EXPECT_EQ(lock.refusal().find("process"), std::string::npos) << lock.refusal();
    EXPECT_NE(lock.refusal().find("another program holds its lock file"), std::string::npos) << lock.refusal();
}

TEST(DataFolderLock, AnOddLockFileIsNotHeldAndIsLeftAsItIs) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& lockFile, const fs::path& outside);
    };
    const Case cases[] = {
        // Opening a FIFO for reading would wait for a writer for good.
        {"a FIFO", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
        {"a link to a file elsewhere", [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside, lock); }},
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
    };
    for (const Case& c : cases) {
        const fs::path root = FreshScratchFolder(), folder = root / "data", outside = root / "precious.txt";
        fs::create_directories(folder);
        std::ofstream(outside) << "precious";
        c.make(folder / DataFolderLock::kFileName, outside);
        const DataFolderLock lock = DataFolderLock::Take(folder);
        EXPECT_FALSE(lock.held()) << c.what;
        EXPECT_FALSE(lock.heldElsewhere()) << c.what << ": no other game holds it";
        EXPECT_NE(lock.refusal().find(DataFolderLock::kFileName), std::string::npos) << c.what << ": " << lock.refusal();
        EXPECT_EQ(ReadAll(outside), "precious") << c.what;
    }
}

}  // namespace
}  // namespace kw::testing
