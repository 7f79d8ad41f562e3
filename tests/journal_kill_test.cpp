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

// Breaks the first page of the index by day in the file itself: no open reads
// it, only the integrity check.
void BreakTheIndexByDay(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    long offset = -1;
    {
        sqlite::Statement page(db, "SELECT (rootpage - 1) * (SELECT page_size FROM pragma_page_size)"
                                   " FROM sqlite_master WHERE name = 'sets_by_day'");
        if (page.Step() == SQLITE_ROW) offset = page.Long(0);
    }
    sqlite3_close(db);
    ASSERT_GT(offset, 0);
    std::FILE* bytes = std::fopen(file.c_str(), "r+b");
    ASSERT_TRUE(bytes);
    std::fseek(bytes, offset, SEEK_SET);
    for (int i = 0; i < 64; ++i) std::fputc(0xff, bytes);
    std::fclose(bytes);
}

struct LastRun {
    const char* name;
    bool killed;
    bool checked;  // whether the next open reads every page
};

class JournalAfterARun : public JournalTest, public ::testing::WithParamInterface<LastRun> {};

// A cleanly closed journal opens without reading every page; one a killed run
// left open is checked whole, and set aside when it fails.
TEST_P(JournalAfterARun, IsCheckedWholeOnlyWhenTheRunDidNotCloseIt) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(Insert(*store, Squat(clock.Now() - std::chrono::hours(24 * i))));
    }
    const bool killed = GetParam().killed;
    ASSERT_EQ(InChild([&] {
                  auto store = OpenStore();
                  if (!store) return 1;
                  if (killed) raise(SIGKILL);
                  return 0;
              }),
              killed ? 128 + SIGKILL : 0);
    BreakTheIndexByDay(file);

    auto store = OpenStore();
    ASSERT_TRUE(store);
    if (GetParam().checked) {
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log[0].find("fails its integrity check"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("set aside as journal.sqlite3.corrupt-"), std::string::npos) << log[0];
    } else {
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, JournalAfterARun,
                         ::testing::Values(LastRun{"closed", false, false}, LastRun{"killed", true, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace kw::testing
