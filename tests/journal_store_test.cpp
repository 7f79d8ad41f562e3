/*
 * Checks the journal of exercise sets against real SQLite files: starting one, migrating older
 * schemas, setting unusable files aside, and working out bests, streaks, charts and exports. The
 * tests on figures open a store on the fixture's path, insert sets timed by hand or by the
 * fixture's clock, and compare what is read back; two tests go through Journal instead, which
 * answers with futures. Older and damaged files are made outside the store, and that work ends
 * before the store opens the path. A separate connection reads what reached the file, and the
 * collected log shows whether opening it met trouble.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "JournalTestSupport.h"
#include "journal/Journal.h"
#include "journal/Sqlite.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// Runs `sql` on a database file of our own making (not through the store).
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone, so the calling test goes on with whatever
    // file is there.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite::Exec(db, sql), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string Pragma(const fs::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    // Opened read-only, so a missing file stays missing instead of being created by the check. The
    // open's result is not looked at; a statement that yields no row comes back as "(error)",
    // which matches no expected value.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string value;
    {  // finalised before the close, or the connection stays open
        sqlite::Statement read(db, std::string("PRAGMA ") + pragma);
        value = read.Step() == SQLITE_ROW ? read.Text(0) : "(error)";
    }
    sqlite3_close(db);
    return value;
}

// Tells set-aside files by the dot after ".sqlite3": "journal.sqlite3.corrupt-…" matches, while
// the live "journal.sqlite3" and its "-wal" companion do not.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".sqlite3.") != std::string::npos &&
            entry.path().extension() != ".sqlite3-wal")
            aside.push_back(entry.path());
    return aside;
}

TEST_F(JournalTest, ANewJournalIsInWalModeAtTheCurrentSchema) {
    ASSERT_TRUE(OpenStore());
    EXPECT_EQ(Pragma(file, "user_version"), std::to_string(JournalStore::kSchemaVersion));
    // WAL mode is recorded in the database file itself, so a connection other than the store's can
    // see it.
    EXPECT_EQ(Pragma(file, "journal_mode"), "wal");
    EXPECT_TRUE(log.empty());
}

TEST_F(JournalTest, AFirstSchemaJournalMigratesWithItsSetsAndTheirEstimates) {
    MakeDatabase(file,
                 "CREATE TABLE sets(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, local_date TEXT NOT NULL,"
                 " level INTEGER NOT NULL, exercise TEXT NOT NULL, target INTEGER NOT NULL, reps INTEGER NOT NULL,"
                 " verdict TEXT NOT NULL, active_seconds REAL NOT NULL, taps INTEGER NOT NULL, weight_kg REAL NOT NULL,"
                 " weight_assumed INTEGER NOT NULL);"
                 "CREATE TABLE profile(id INTEGER PRIMARY KEY, recorded_at TEXT NOT NULL, local_date TEXT NOT NULL,"
                 " weight_kg REAL, height_cm REAL, age_years REAL);"
                 "INSERT INTO sets VALUES(1, '2026-12-20T08:00:00Z', '2026-12-20', 6, 'punching bag', 20, 22,"
                 " 'complete', 60, 40, 90, 0);"
                 "INSERT INTO profile VALUES(1, '2026-12-19T08:00:00Z', '2026-12-19', 90, 180, 40);"
                 "PRAGMA user_version = 1;");
    // Opening is what migrates. The old tables have neither a kcal nor a moved column, so the
    // values expected below have to be supplied on the way.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(Pragma(file, "user_version"), std::to_string(JournalStore::kSchemaVersion));
    EXPECT_EQ(store->LatestWeight(), 90);
    // The one old set lasted 60 seconds at 90 kg, which gives 8.66 kcal, reported as 9.
    EXPECT_EQ(store->Progress("2026-12-20").kcal, 9) << "the totals include the sets from before";
    const auto best = store->BestOf(Exercise::PunchingBag);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->reps, 22);
    EXPECT_EQ(best->kcal, 9);  // 5.5 × 3.5 × 90 / 200 for one minute
    EXPECT_FALSE(best->moved) << "a set from before move-along mode was tapped";
    EXPECT_TRUE(SetAside(dir).empty());
}

// Takes a journal's totals back to before they kept the moved sets apart (the
// triggers that name those columns go too; the migration makes them again).
constexpr const char* kNoMovedTotals =
    "DROP TRIGGER set_added; DROP TRIGGER set_removed;"
    " ALTER TABLE totals DROP COLUMN moved_sets; ALTER TABLE totals DROP COLUMN moved_kcal;";

TEST_F(JournalTest, ASetKeepsWhetherItWasMovedOrTappedAndTheTotalsKeepTheMovedOnesApart) {
    SetRecord moved = Squat(clock.Now(), 31);
    moved.moved = true;
    moved.activeSeconds = 120;  // 12 kcal, against the tapped set's 6
    {
        // The inner scope closes the store before the schema is taken back by a raw connection on
        // the same file.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_TRUE(Insert(*store, Squat(clock.Now(), 30)));
        ASSERT_TRUE(Insert(*store, moved));
        const ProgressReport report = store->Progress("2026-12-24");
        ASSERT_EQ(report.recent.size(), 2u);
        // Recent sets come newest first, so the moved set, inserted second, is at index 0.
        EXPECT_TRUE(report.recent[0].moved);
        EXPECT_FALSE(report.recent[1].moved);
        EXPECT_EQ(report.kcal, 18);
        EXPECT_EQ(report.movedSets, 1);
        EXPECT_EQ(report.movedKcal, 12);
    }
    // Back to schema 5, which kept no moved totals: they are worked out from the sets.
    MakeDatabase(file, (std::string(kNoMovedTotals) + "PRAGMA user_version = 5;").c_str());
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // Migration alone would give one moved set and 12 kcal. Adding another after it, and expecting
    // 2 and 24, also proves that the dropped triggers were made again and keep the moved columns
    // up to date.
    ASSERT_TRUE(Insert(*store, moved));
    const ProgressReport report = store->Progress("2026-12-24");
    EXPECT_EQ(report.sets, 3);
    EXPECT_EQ(report.movedSets, 2);
    EXPECT_EQ(report.movedKcal, 24);
    EXPECT_TRUE(log.empty()) << log.front();
}

// One kind of file the store must refuse: `make` writes it at the journal's path, and `logged` is
// a fragment the single log line must contain.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* logged;
};

void Garbage(const fs::path& file) { std::ofstream(file) << "these are not the pages of a database\n"; }

void Truncated(const fs::path& file) {
    // The page size only takes effect if set before the first table is created. Small pages spread
    // the 400 rows of 200 bytes, some 80,000 bytes in all, over many pages.
    std::string sql = "PRAGMA page_size=1024; CREATE TABLE t(x); BEGIN;";
    for (int i = 0; i < 400; ++i) sql += "INSERT INTO t VALUES(randomblob(200));";
    sql += "COMMIT;";
    MakeDatabase(file, sql.c_str());
    // Half the file keeps the first page with its valid SQLite header but loses later pages, so
    // this is a damaged database and not plain garbage.
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A sound database whose user_version is still 0: only its table shows that it is not a journal
// still to be set up.
void Foreign(const fs::path& file) { MakeDatabase(file, "CREATE TABLE contacts(name TEXT, phone TEXT);"); }

void Newer(const fs::path& file) { MakeDatabase(file, "CREATE TABLE sets(x); PRAGMA user_version = 9;"); }

class JournalBadFile : public JournalTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(JournalBadFile, IsSetAsideUntouchedAndANewJournalStarts) {
    GetParam().make(file);
    // Read before the store opens the path, since afterwards a new journal stands there; the bytes
    // are compared with the file set aside.
    const std::string before = FileBytes(file);
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(GetParam().logged), std::string::npos) << log[0];
    const auto aside = SetAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0]), before);
    // The replacement has to be usable, not just present: it takes a set and carries the current
    // schema number.
    EXPECT_TRUE(Insert(*store, Squat(clock.Now())));
    EXPECT_EQ(Pragma(file, "user_version"), std::to_string(JournalStore::kSchemaVersion));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The "newer" case spells out schema 6 in its expected text and 9 in its file, so a
// change of kSchemaVersion means looking at both.
INSTANTIATE_TEST_SUITE_P(Files, JournalBadFile,
                         ::testing::Values(BadFile{"garbage", Garbage, "not a database"},
                                           BadFile{"truncated", Truncated, "set aside as journal.sqlite3.corrupt-"},
                                           BadFile{"foreign", Foreign, "another program's database"},
                                           BadFile{"newer", Newer, "refused: it has schema 9, newer than this game's 6"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(JournalTest, AZeroByteFileBecomesTheJournal) {
    // The braces make a temporary that creates the empty file and closes it at once; with
    // parentheses this would declare a new variable called `file`. SQLite takes an empty file as
    // an empty database, so there is nothing to set aside.
    std::ofstream{file};
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(SetAside(dir).empty());
    EXPECT_TRUE(Insert(*store, Squat(clock.Now())));
}

// As root, permissions do not apply: the child drops to "nobody" first.
TEST_F(JournalTest, AReadOnlyFolderKeepsNoJournalAndLogsOnce) {
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
    // The child, once it is "nobody", must be able to pass through the parent folder to reach the
    // locked one.
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    // Giving up root cannot be undone, so it happens in a child process. The child leaves by
    // _exit, which skips the test program's own exit handlers, and its code from 10 to 13 tells
    // which step failed.
    const pid_t child = fork();
    if (child == 0) {
        if (getuid() == 0 && setuid(65534) != 0) _exit(10);
        Journal journal(locked / "journal.sqlite3", std::make_shared<SetJournalClock>(clock));
        auto outcome = journal.RecordSet(Squat(clock.Now()));
        journal.RecordSet(Squat(clock.Now()));
        // The sets are handled on another thread, so the state and the log are only looked at once
        // the journal is idle. Two sets were recorded, yet one log line is expected.
        if (!journal.WaitUntilIdle(std::chrono::seconds(10))) _exit(11);
        if (journal.keeping() || outcome.get().written) _exit(12);
        _exit(journal.TakeLogLines().size() == 1 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(locked / "journal.sqlite3"));
}

TEST_F(JournalTest, ABestIsBeatenByMoreRepsOrTheSameInLessTime) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    bool newBest = false;
    SetRecord first = Squat(clock.Now(), 30);
    ASSERT_TRUE(store->Insert(first, clock, newBest));
    EXPECT_TRUE(newBest) << "the first set of an exercise is its best";

    // Equal repetitions in equal time are no improvement. As newBest is still true from the first
    // set, this also checks that Insert writes false and does not merely leave the flag alone.
    SetRecord same = first;
    ASSERT_TRUE(store->Insert(same, clock, newBest));
    EXPECT_FALSE(newBest);
    SetRecord more = Squat(clock.Now(), 31);
    ASSERT_TRUE(store->Insert(more, clock, newBest));
    EXPECT_TRUE(newBest);
    // Ties at 31 repetitions but takes 50 seconds against 60, so time decides.
    SetRecord quicker = Squat(clock.Now(), 31, 50);
    ASSERT_TRUE(store->Insert(quicker, clock, newBest));
    EXPECT_TRUE(newBest);
    // Has the most repetitions of all, 40, but an abandoned set cannot be a best; the 31 in 50
    // seconds stays.
    SetRecord abandoned = Squat(clock.Now(), 40);
    abandoned.verdict = Verdict::Abandoned;
    ASSERT_TRUE(store->Insert(abandoned, clock, newBest));
    EXPECT_FALSE(newBest);
    EXPECT_EQ(store->BestOf(Exercise::Squat)->activeSeconds, 50);
    EXPECT_FALSE(store->BestOf(Exercise::SitUp));
}

TEST_F(JournalTest, TheExportListsEverySetOldestFirstUnderItsHeader) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    SetRecord swim;
    swim.startedAt = UtcMoment(2026, 12, 23, 23, 30);  // 00:30 on the 24th, one hour ahead
    swim.level = 3;
    swim.exercise = Exercise::Swimming;
    swim.target = 100;
    swim.reps = 100;
    swim.activeSeconds = 28.58;
    swim.weightKg = 82.5;
    swim.weightAssumed = false;
    swim.moved = true;
    // Inserted first although it starts later, so the export must sort by start time and not by
    // order of insertion. With 12 of 30 repetitions it is listed as failed.
    ASSERT_TRUE(Insert(*store, Squat(UtcMoment(2026, 12, 24, 9, 5, 7), 12)));
    ASSERT_TRUE(Insert(*store, swim));
    std::ostringstream csv;
    ASSERT_TRUE(store->ExportCsv(csv));
    EXPECT_EQ(csv.str(),
              "started_at,local_date,level,exercise,target,reps,verdict,active_seconds,taps,weight_kg,kcal,played\n"
              "2026-12-23T23:30:00Z,2026-12-24,3,swimming,100,100,complete,28.6,0,82.5,4,moved\n"
              "2026-12-24T09:05:07Z,2026-12-24,1,squat,30,12,failed,60.0,24,70,6,tapped\n");
}

TEST_F(JournalTest, TheStreakCountsEachDayOnceAndStandsUntilADayIsMissed) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const auto day = [](unsigned d, int hour = 10) { return UtcMoment(2026, 12, d, hour); };
    // The 20th, two sets on the 21st, the 22nd through a set started before its
    // midnight and finished after it; a failed set alone on the 19th does not count.
    for (WallTime start : {day(20), day(21), day(21, 15), day(22, 22) + std::chrono::minutes(59)})
        ASSERT_TRUE(Insert(*store, Squat(start)));
    ASSERT_TRUE(Insert(*store, Squat(day(19), 3)));

    // The late set starts at 22:59 UTC, 23:59 local time, and counts for the 22nd; dated by its
    // end it would leave only two days here.
    EXPECT_EQ(store->Progress("2026-12-22").streakDays, 3);
    EXPECT_EQ(store->Progress("2026-12-23").streakDays, 3) << "today not yet trained";
    EXPECT_EQ(store->Progress("2026-12-24").streakDays, 0);
    // The clock went back to the 21st: the 22nd waits, the 21st counts once.
    EXPECT_EQ(store->Progress("2026-12-21").streakDays, 2);
}

TEST_F(JournalTest, TheChartHoldsActiveMinutesForEachOfTheLastFourteenDays) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(Insert(*store, Squat(UtcMoment(2026, 12, 24, 8), 30, 90)));
    ASSERT_TRUE(Insert(*store, Squat(UtcMoment(2026, 12, 24, 9), 10, 30)));
    ASSERT_TRUE(Insert(*store, Squat(UtcMoment(2026, 12, 11, 9), 30, 600)));   // the chart's first day
    ASSERT_TRUE(Insert(*store, Squat(UtcMoment(2026, 12, 10, 9), 30, 6000)));  // a day too early
    const ProgressReport report = store->Progress("2026-12-24");
    ASSERT_EQ(report.days.size(), 14u);
    // The window includes today: the 24th less 13 days is the 11th.
    EXPECT_EQ(report.days.front().date, "2026-12-11");
    EXPECT_DOUBLE_EQ(report.days.front().activeMinutes, 10);
    EXPECT_EQ(report.days.back().date, "2026-12-24");
    // 90 and 30 seconds make 2 minutes; the set that fell short at 10 repetitions adds its time
    // too.
    EXPECT_DOUBLE_EQ(report.days.back().activeMinutes, 2);
    // Days without a set still have an entry, holding zero.
    for (size_t i = 1; i + 1 < report.days.size(); ++i) EXPECT_EQ(report.days[i].activeMinutes, 0);
    EXPECT_EQ(report.sets, 4);
    EXPECT_EQ(report.reps, 100);
    // The totals are not limited to the chart's window: 90 + 30 + 600 + 6000 seconds is 6720, or
    // 112 minutes.
    EXPECT_DOUBLE_EQ(report.activeMinutes, 112);
    ASSERT_EQ(report.recent.size(), 4u);
    EXPECT_EQ(report.recent.front().startedAt, "2026-12-10T09:00:00Z") << "newest recorded first";
}

// A bar counts in percent: the totals' repetitions are the counted
// exercises' alone, in a new journal and in one kept by an earlier game,
// whose totals added the bars in.
TEST_F(JournalTest, TheTotalRepetitionsLeaveTheBarsOut) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        for (const auto& [exercise, reps] : {std::pair{Exercise::Squat, 26}, std::pair{Exercise::Squat, 40},
                                             std::pair{Exercise::Jogging, 100}, std::pair{Exercise::Swimming, 100}}) {
            SetRecord set = Squat(clock.Now(), reps);
            set.exercise = exercise;
            ASSERT_TRUE(Insert(*store, set));
        }
        // 26 + 40 squats; the two bars' 200 percent points are left out. With them the sum is the
        // 266 written into the old totals below.
        EXPECT_EQ(store->Progress("2026-12-24").reps, 66);
    }
    // Back to schema 3 as it was: wrong totals, and no column of moved sets.
    MakeDatabase(file, (std::string(kNoMovedTotals) + "UPDATE totals SET reps = 266; ALTER TABLE sets DROP COLUMN moved;"
                        " PRAGMA user_version = 3;").c_str());
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Progress("2026-12-24").reps, 66) << "the stored totals are worked out again";
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(JournalTest, TheJournalAnswersInOrderOnItsWriterThread) {
    Journal journal(file, std::make_shared<SetJournalClock>(clock));
    journal.RecordProfile({82.5, 180, 41});
    EXPECT_FALSE(journal.estimateWeight().assumed) << "the typed weight counts at once";
    auto first = journal.RecordSet(Squat(clock.Now(), 30));
    auto second = journal.RecordSet(Squat(clock.Now(), 29));
    // Asked for before either set's result is awaited, so the count of 2 rests on the journal
    // handling requests in the order they were made.
    auto report = journal.RequestProgress();
    EXPECT_TRUE(first.get().newBest);
    // `second` and `report` are read twice, which a plain std::future would not allow.
    EXPECT_TRUE(second.get().written);
    EXPECT_FALSE(second.get().newBest);
    EXPECT_EQ(report.get().sets, 2) << "a report asked for after a set includes it";
    EXPECT_EQ(report.get().days.back().date, "2026-12-24");
}

}  // namespace
}  // namespace kw::testing
