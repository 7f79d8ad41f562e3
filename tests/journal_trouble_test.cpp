// A journal in trouble: a full disk, a file that only looks like a journal,
// one replaced or cut short under the running game, one the player may read
// but not write. Nothing kept is set aside for a trouble of the moment, and no
// set is reported kept that was not.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "JournalTestSupport.h"
#include "journal/Journal.h"
#include "journal/Sqlite.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// From here on this process can make no file any longer (RLIMIT_FSIZE 0):
// SQLite sees a full disk, its writes failing with SQLITE_FULL and its
// shared-memory index with "disk I/O error", as on a disk with no room left.
void FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
}

// Every name in `dir` but the journal itself and the lock.
std::vector<std::string> Beside(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "journal.sqlite3") names.push_back(entry.path().filename().string());
    return names;
}

class JournalTrouble : public JournalTest {
protected:
    // A journal at `at` holding `count` squat sets, closed.
    void MakeJournal(const fs::path& at, int count) {
        auto store = JournalStore::Open(at, [this](std::string line) { log.push_back(std::move(line)); });
        ASSERT_TRUE(store);
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Insert(*store, Squat(clock.Now(), 30 + i)));
    }
    int SetsOnFile() {
        auto store = OpenStore();
        return store ? store->Progress("2026-12-24").sets : -1;
    }
    std::shared_ptr<SetJournalClock> SharedClock() { return std::make_shared<SetJournalClock>(clock); }
};

bool Mentions(const std::vector<std::string>& lines, std::string_view words) {
    for (const std::string& line : lines)
        if (line.find(words) != std::string::npos) return true;
    return false;
}

TEST_F(JournalTrouble, AFullDiskAtStartLeavesTheJournalWholeInPlaceAndReadable) {
    MakeJournal(file, 5);
    const std::string before = FileBytes(file);
    const int child = InChild([&] {
        FillTheDisk();
        Journal journal(file, SharedClock());
        auto outcome = journal.RecordSet(Squat(clock.Now()));
        auto report = journal.RequestProgress();
        if (!journal.WaitUntilIdle(std::chrono::seconds(10))) return 10;
        if (journal.keeping() || outcome.get().written) return 11;
        if (report.get().sets != 5) return 12;  // the history still shows
        const auto lines = journal.TakeLogLines();
        if (!Mentions(lines, "playing on without keeping sets") || Mentions(lines, "set aside")) return 13;
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Beside(dir), std::vector<std::string>{});
    EXPECT_TRUE(FileBytes(file) == before) << "the journal changed";
    EXPECT_EQ(SetsOnFile(), 5) << "once there is room again, the journal is the one it was";
}

TEST_F(JournalTrouble, ADiskFillingInPlayStopsTheSetsAndSaysSoOnce) {
    MakeJournal(file, 2);
    const int child = InChild([&] {
        Journal journal(file, SharedClock());
        if (!journal.RecordSet(Squat(clock.Now())).get().written) return 10;
        FillTheDisk();
        for (int i = 0; i < 3; ++i)
            if (journal.RecordSet(Squat(clock.Now())).get().written) return 11;
        if (!journal.WaitUntilIdle(std::chrono::seconds(10))) return 12;
        if (!journal.TakeLostSets() || journal.TakeLostSets()) return 13;  // told once
        return 0;
    });
    EXPECT_EQ(child, 0);
    for (const std::string& name : Beside(dir)) EXPECT_TRUE(name.ends_with("-wal") || name.ends_with("-shm")) << name;
    EXPECT_EQ(SetsOnFile(), 3);
}

struct LookAlike {
    const char* name;
    const char* tables;
    int schema = JournalStore::kSchemaVersion;
};

class JournalLookAlike : public JournalTrouble, public ::testing::WithParamInterface<LookAlike> {};

// The game's schema number over other tables: set aside at once, never used.
TEST_P(JournalLookAlike, IsSetAsideAndNeverRead) {
    const fs::path copy = dir / "copy.sqlite3";
    for (const fs::path& at : {file, copy}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(at.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string(GetParam().tables) + "PRAGMA user_version = " + std::to_string(GetParam().schema);
        ASSERT_EQ(sqlite::Exec(db, sql.c_str()), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    const int child = InChild([&] {
        auto store = OpenStore();
        if (!store || !Insert(*store, Squat(clock.Now()))) return 10;
        if (!store->BestOf(Exercise::Squat) || store->Progress("2026-12-24").sets != 1) return 11;
        return Mentions(log, "set aside as journal.sqlite3.") ? 0 : 12;
    });
    EXPECT_EQ(child, 0) << "139 is the crash of a statement that never prepared";
    std::string error;
    EXPECT_FALSE(JournalStore::OpenForReading(copy, error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, JournalLookAlike,
    ::testing::Values(LookAlike{"version_alone", ""},
                      LookAlike{"tables_without_columns",
                                "CREATE TABLE sets(x); CREATE TABLE profile(x); CREATE TABLE totals(x);"},
                      LookAlike{"older_version_without_tables", "CREATE TABLE notes(x);", 2}),
    [](const auto& instance) { return std::string(instance.param.name); });

struct UnderTheGame {
    const char* name;
    void (*change)(const fs::path& file, const fs::path& other);
};

class JournalChangedUnderTheGame : public JournalTrouble, public ::testing::WithParamInterface<UnderTheGame> {};

// Another journal (a backup, say) moved over the one the game writes, or the
// game's own cut short: the game stops writing and says so, and the file now
// at the path is read as it is at the next start.
TEST_P(JournalChangedUnderTheGame, StopsTheWritesAndSetsNothingAside) {
    const fs::path other = dir / "backup.sqlite3";
    MakeJournal(other, 1);
    {
        Journal journal(file, SharedClock());
        ASSERT_TRUE(journal.RecordSet(Squat(clock.Now())).get().written);
        ASSERT_TRUE(journal.RecordSet(Squat(clock.Now())).get().written);
        GetParam().change(file, other);
        EXPECT_FALSE(journal.RecordSet(Squat(clock.Now())).get().written);
        EXPECT_FALSE(journal.RecordSet(Squat(clock.Now())).get().written);
        ASSERT_TRUE(journal.WaitUntilIdle(std::chrono::seconds(10)));
        EXPECT_FALSE(journal.keeping());
        EXPECT_TRUE(journal.TakeLostSets());
        EXPECT_TRUE(Mentions(journal.TakeLogLines(), "is no longer the file this game opened"));
    }
    log.clear();
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Progress("2026-12-24").sets, std::string(GetParam().name) == "replaced" ? 1 : 0);
    EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(Changes, JournalChangedUnderTheGame,
                         ::testing::Values(UnderTheGame{"replaced", [](const fs::path& file, const fs::path& other) {
                                               fs::rename(other, file);
                                           }},
                                           UnderTheGame{"truncated", [](const fs::path& file, const fs::path&) {
                                               fs::resize_file(file, 0);
                                           }},
                                           UnderTheGame{"removed", [](const fs::path& file, const fs::path&) {
                                               fs::remove(file);
                                           }}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A write-ahead log left by a game killed after its journal was replaced
// belongs to the old file: the journal now at the path is kept, the log is
// moved beside it.
TEST_F(JournalTrouble, AnotherJournalsLeftoverLogSetsOnlyTheLogAside) {
    const fs::path other = dir / "old.sqlite3";
    MakeJournal(file, 5);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        std::string sql = "PRAGMA journal_mode=WAL; CREATE TABLE t(x); BEGIN;";
        for (int i = 0; i < 50; ++i) sql += "INSERT INTO t VALUES(randomblob(3000));";
        sql += "COMMIT;";
        ASSERT_EQ(sqlite::Exec(db, sql.c_str()), SQLITE_OK);
        int on = 1;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &on);
        sqlite3_close(db);
    }
    fs::rename(other.string() + "-wal", file.string() + "-wal");
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Progress("2026-12-24").sets, 5);
    ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
    EXPECT_NE(log[0].find("its write-ahead log does not belong to it"), std::string::npos) << log[0];
    EXPECT_FALSE(Mentions(log, ".corrupt-"));
}

// As root, permissions do not apply: the child drops to "nobody" first.
TEST_F(JournalTrouble, AJournalThePlayerMayReadButNotWriteIsReadWithEverySet) {
    MakeJournal(file, 5);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    const std::string before = FileBytes(file);
    for (const bool folderWritable : {false, true}) {
        SCOPED_TRACE(folderWritable ? "in a folder the player may write" : "in a read-only folder");
        if (folderWritable) fs::permissions(dir, fs::perms::all);
        const int child = InChild([&] {
            if (getuid() == 0 && setuid(65534) != 0) return 9;
            std::string error;
            auto reader = JournalStore::OpenForReading(file, error);
            if (!reader || reader->Progress("2026-12-24").sets != 5) return 10;
            reader.reset();
            Journal journal(file, SharedClock());
            auto report = journal.RequestProgress();
            if (!journal.WaitUntilIdle(std::chrono::seconds(10)) || journal.keeping()) return 11;
            return report.get().sets == 5 ? 0 : 12;
        });
        EXPECT_EQ(child, 0);
        EXPECT_TRUE(FileBytes(file) == before) << "the journal changed";
        for (const std::string& name : Beside(dir)) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace kw::testing

namespace kw::testing {
namespace {

// A second game on the folder reads the journal now and then but holds no
// connection to it, so the first, ending last or not, takes the journal's
// log and index with it; the second makes none of its own.
// An export is whole or is none: a target that cannot be written, or a journal that cannot be read, answer false.
TEST_F(JournalTrouble, AnExportThatCannotBeWholeSaysSo) {
    {
        Journal journal(file, SharedClock());
        journal.RecordSet(Squat(clock.Now()));
        EXPECT_FALSE(journal.RequestExport(dir / "no-such-folder" / "out.csv").get());
        EXPECT_TRUE(journal.RequestExport(dir / "out.csv").get());
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    Journal unreadable(file, SharedClock(), DataFolderAccess::ReadOnly);
    EXPECT_FALSE(unreadable.RequestExport(dir / "out.csv").get());
}

TEST_F(JournalTrouble, TwoGamesOnAFolderLeaveNoLogOrIndexBehind) {
    auto writer = std::make_unique<Journal>(file, SharedClock());
    ASSERT_TRUE(writer->RecordSet(Squat(clock.Now())).get().written);
    Journal reader(file, SharedClock(), DataFolderAccess::ReadOnly);
    EXPECT_EQ(reader.RequestProgress().get().sets, 1);
    writer.reset();
    EXPECT_EQ(Beside(dir), std::vector<std::string>{}) << "the first game ended with the second still running";
    EXPECT_EQ(reader.RequestProgress().get().sets, 1);
    ASSERT_TRUE(reader.WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_EQ(Beside(dir), std::vector<std::string>{}) << "the second game read the journal alone";
}

}  // namespace
}  // namespace kw::testing

namespace kw::testing {
namespace {

// The system clock as seconds and nanoseconds since 1970 (what the kernel
// gives) becomes a moment only within what a moment can hold: a clock set
// past 2262 wrapped round to sets started in 1816.
TEST(JournalClockRange, AClockOutsideWhatTheJournalHoldsIsHeldToItsEnds) {
    struct Reading {
        long long seconds;
        const char* stamp;
        bool clamped;
    };
    const Reading readings[] = {
        {1798978800, "2027-01-03T12:20:00Z", false},
        {9'223'372'036, "2262-04-11T23:47:16Z", false},  // the last whole second a moment holds
        {9'300'000'000, "2262-04-11T23:47:16Z", true},   // 2264
        {32'503'680'000, "2262-04-11T23:47:16Z", true},  // 3000
        {-9'300'000'000, "1677-09-22T00:00:00Z", true},  // the first whole day
    };
    for (const Reading& reading : readings) {
        bool clamped = !reading.clamped;
        EXPECT_EQ(UtcStamp(WallTimeOf(reading.seconds, 0, clamped)), reading.stamp) << reading.seconds;
        EXPECT_EQ(clamped, reading.clamped) << reading.seconds;
    }
}

// A clock that has read a time out of range: the journal says so once, and
// keeps the sets.
class OutOfRangeClock final : public JournalClock {
public:
    WallTime Now() const override { return WallTime::max(); }
    std::string LocalDate(WallTime moment) const override { return DateString(std::chrono::floor<std::chrono::days>(moment)); }
    bool clamped() const override { return true; }
};

TEST_F(JournalTrouble, ASetOnAClockOutOfRangeIsKeptAndTheClockIsNamedOnce) {
    Journal journal(file, std::make_shared<OutOfRangeClock>());
    SetRecord set = Squat(journal.clock().Now());
    EXPECT_TRUE(journal.RecordSet(set).get().written);
    EXPECT_TRUE(journal.RecordSet(set).get().written);
    ASSERT_TRUE(journal.WaitUntilIdle(std::chrono::seconds(10)));
    const auto lines = journal.TakeLogLines();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("the clock reads a time the journal cannot hold"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace kw::testing
