#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "journal/JournalStore.h"

namespace kw::testing {

// A file's whole content, as it stands on the disk.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs `body` in a forked child, for what must not touch this process (a
// lowered file size limit, dropped privileges, a crash): its exit status, or
// 128 + the signal that ended it.
inline int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A journal file in a folder of its own, its log lines kept, on a clock that
// starts at noon UTC on 2026-12-24 in a zone one hour ahead.
class JournalTest : public ::testing::Test {
protected:
    std::unique_ptr<JournalStore> OpenStore() {
        return JournalStore::Open(file, [this](std::string line) { log.push_back(std::move(line)); });
    }

    // A completed squat set of level 1 starting at `start`.
    static SetRecord Squat(WallTime start, int reps = 30, double seconds = 60) {
        SetRecord set;
        set.startedAt = start;
        set.level = 1;
        set.exercise = Exercise::Squat;
        set.target = 30;
        set.reps = reps;
        set.verdict = reps >= 30 ? Verdict::Complete : Verdict::Failed;
        set.activeSeconds = seconds;
        set.taps = 2 * reps;
        set.weightKg = 70;
        return set;
    }

    bool Insert(JournalStore& store, const SetRecord& set) {
        bool newBest = false;
        return store.Insert(set, clock, newBest);
    }

    // Where another user reaches too: some tests read the journal as one.
    const TempFolder made = FreshTestFolder(PlaceEveryUserReaches());
    const std::filesystem::path dir = made.path();
    const std::filesystem::path file = dir / "journal.sqlite3";
    std::vector<std::string> log;
    SetJournalClock clock{UtcMoment(2026, 12, 24, 12), std::chrono::hours(1)};
};

}  // namespace kw::testing
