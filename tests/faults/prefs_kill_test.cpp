// A child that saves preferences and writes the journal in a loop, killed with
// SIGKILL at random moments over and over: after every kill both stores open
// whole and hold a state no older than the last save the child saw complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "CoreTestSupport.h"
#include "engine/AddressSanitizer.h"
#include "journal/Journal.h"
#include "journal/JournalStore.h"
#include "journal/Sqlite.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

#if KW_ADDRESS_SANITIZER
constexpr int kKills = 300;  // each round costs about three times as much under the sanitizers
#else
constexpr int kKills = 1000;
#endif
constexpr char kCounter[] = "counter";

// What the child tells the parent: a state of one store that it saw complete.
struct Report {
    char store;  // 'p' preferences, 'j' journal; 'r': both are open, the loop begins
    int value;
};

[[noreturn]] void SaveUntilKilled(const fs::path& folder, int first, int reportFd) {
    const auto report = [reportFd](char store, int value) {
        const Report r{store, value};
        if (write(reportFd, &r, sizeof r) != sizeof r) _exit(4);
    };
    Log log;
    Preferences prefs(folder / "preferences.json", log);
    Journal journal(folder / "journal.sqlite3", std::make_shared<SetJournalClock>(UtcMoment(2026, 12, 24, 12)));
    if (!journal.WaitUntilIdle(std::chrono::seconds(10)) || !journal.keeping()) _exit(6);
    report('r', 0);
    for (int value = first;; ++value) {
        // The frame's way (handed over, written later) with the explicit flush's way between.
        prefs.SetInt(kCounter, value);
        prefs.SetString("padding", std::string(static_cast<size_t>(value % 512), 'x'));
        if (value % 3 != 0) {
            prefs.SaveInBackground();
        } else {
            if (!prefs.Save()) _exit(3);
            report('p', value);
        }
        if (value % 4 == 0) {
            SetRecord set;
            set.startedAt = UtcMoment(2026, 12, 24, 12);
            set.exercise = Exercise::Squat;
            set.reps = 30;
            set.activeSeconds = 60;
            set.weightKg = 70;
            set.taps = value;
            if (!journal.RecordSet(set).get().written) _exit(5);
            report('j', value);
        }
    }
}

// The largest `taps` in the journal's sets, or -1 when it has none.
int NewestSet(const fs::path& file) {
    sqlite3* db = nullptr;
    int newest = -2;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite::Statement max(db, "SELECT coalesce(max(taps), -1) FROM sets");
        if (max.Step() == SQLITE_ROW) newest = max.Int(0);
    }
    sqlite3_close(db);
    return newest;
}

int CountTemps(const fs::path& folder) {
    int temps = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("preferences.json.tmp")) ++temps;
    return temps;
}

TEST(PrefsKills, EveryStateSeenCompleteSurvivesAKillAtAnyMoment) {
    const TempFolder folder = FreshTestFolder();
    std::mt19937 random(20261224);
    // Most kills fall in the saving loop, some in the opening of the stores.
    std::uniform_int_distribution<int> killAfterMicros(0, 2500);
    std::bernoulli_distribution duringStart(0.1);
    std::uniform_int_distribution<int> savesFirst(0, 1);
    int savedPrefs = -1, savedSet = -1, checked = 0, prefsSaves = 0, setsWritten = 0, tempsSeen = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const int first = std::max(savedPrefs, savedSet) + 1;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            SaveUntilKilled(folder.path(), first, pipeFds[1]);
        }
        close(pipeFds[1]);
        const auto take = [&](const Report& r) {
            if (r.store == 'p') savedPrefs = std::max(savedPrefs, r.value), ++prefsSaves;
            if (r.store == 'j') savedSet = std::max(savedSet, r.value), ++setsWritten;
        };
        Report r{};
        if (!duringStart(random)) {
            // Past the opening, and past a few saves however slow the disk is today.
            ASSERT_EQ(read(pipeFds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
            ASSERT_EQ(r.store, 'r');
            for (int saves = savesFirst(random); saves > 0;) {
                ASSERT_EQ(read(pipeFds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
                take(r);
                if (r.store == 'p') --saves;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        while (read(pipeFds[0], &r, sizeof r) == sizeof r) take(r);
        close(pipeFds[0]);

        tempsSeen += CountTemps(folder.path());
        Log log;
        {
            Preferences prefs(folder / "preferences.json", log);
            if (savedPrefs >= 0) {
                ASSERT_GE(prefs.GetInt(kCounter, -1), savedPrefs) << "round " << round << ": a saved state was lost";
            }
        }
        for (const std::string& line : log.lines())
            ASSERT_TRUE(line.starts_with("Removed ")) << "round " << round << ": " << line;
        ASSERT_EQ(CountTemps(folder.path()), 0) << "round " << round << ": a killed save's temp file was left";
        std::vector<std::string> journalLog;
        ASSERT_TRUE(JournalStore::Open(folder / "journal.sqlite3", [&](std::string l) { journalLog.push_back(l); }));
        ASSERT_TRUE(journalLog.empty()) << "round " << round << ": " << journalLog.front();
        ASSERT_GE(NewestSet(folder / "journal.sqlite3"), savedSet) << "round " << round << ": a written set was lost";
        ++checked;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d kills in %.1f s: %d states checked, %d preference saves and %d sets seen complete, "
                "%d temp files of killed saves cleared\n",
                kKills, seconds, checked, prefsSaves, setsWritten, tempsSeen);
    EXPECT_GT(prefsSaves, kKills / 4) << "too few saves completed between the kills to prove anything";
    EXPECT_GT(setsWritten, kKills / 10);
}

}  // namespace
}  // namespace kw::testing
