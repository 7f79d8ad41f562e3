// A journal whose writer is killed at random moments keeps every set it
// reported as written, and its file stays whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>
#include <thread>

#include "JournalTestSupport.h"
#include "journal/Journal.h"
#include "journal/Sqlite.h"

namespace kw::testing {
namespace {

constexpr int kKills = 200;
constexpr int kRoundSpan = 1'000'000;  // a set's taps carry its round and its number in the round

// The child: writes sets until it is killed, telling the parent each one that was written.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round, int reportFd) {
    Journal journal(file, std::make_shared<SetJournalClock>(UtcMoment(2026, 12, 24, 12)));
    for (int i = 0;; ++i) {
        SetRecord set;
        set.startedAt = UtcMoment(2026, 12, 24, 12);
        set.exercise = Exercise::Squat;
        set.reps = i % 40;
        set.activeSeconds = 60;
        set.weightKg = 70;
        set.taps = round * kRoundSpan + i;
        if (!journal.RecordSet(set).get().written) _exit(3);
        if (write(reportFd, &set.taps, sizeof set.taps) != sizeof set.taps) _exit(4);
    }
}

TEST_F(JournalTest, KilledWritersLoseNoReportedSetAndLeaveTheFileWhole) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> killAfterMicros(0, 25'000);
    std::set<int> reported;
    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(file, round, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        int taps = 0;
        while (read(pipeFds[0], &taps, sizeof taps) == sizeof taps) reported.insert(taps);
        close(pipeFds[0]);
    }
    ASSERT_GT(reported.size(), 100u) << "too few sets were written between the kills to prove anything";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::set<int> stored;
    {  // the statements are finalised before the close, or the connection stays open
        sqlite::Statement check(db, "PRAGMA integrity_check");
        ASSERT_EQ(check.Step(), SQLITE_ROW);
        EXPECT_EQ(check.Text(0), "ok");
        sqlite::Statement all(db, "SELECT taps FROM sets");
        while (all.Step() == SQLITE_ROW) stored.insert(all.Int(0));
    }
    std::vector<int> lost;
    std::set_difference(reported.begin(), reported.end(), stored.begin(), stored.end(), std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << lost.size() << " reported sets are missing, the first " << lost.front();
    std::printf("%d kills: %zu sets reported written, %zu on file, %zu of those lost\n", kKills, reported.size(),
                stored.size(), lost.size());
    sqlite3_close(db);
    auto store = OpenStore();
    EXPECT_TRUE(store);
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
}  // namespace kw::testing
