// The journal's writes and reads.
#include "journal/JournalStore.h"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <map>
#include <ostream>
#include <utility>

#include "journal/Estimate.h"
#include "journal/Sqlite.h"

namespace kw {

namespace {

// The columns every read of a set takes, in StoredSet's order.
constexpr char kSetColumns[] =
    "started_at, local_date, level, exercise, target, reps, verdict, active_seconds, taps, weight_kg, weight_assumed, kcal, moved";

StoredSet ReadSet(const sqlite::Statement& row) {
    StoredSet set;
    set.startedAt = row.Text(0);
    set.localDate = row.Text(1);
    set.level = row.Int(2);
    set.exercise = ExerciseNamed(row.Text(3)).value_or(Exercise::Squat);
    set.target = row.Int(4);
    set.reps = row.Int(5);
    set.verdict = VerdictNamed(row.Text(6)).value_or(Verdict::Abandoned);
    set.activeSeconds = row.Double(7);
    set.taps = row.Int(8);
    set.weightKg = row.Double(9);
    set.weightAssumed = row.Int(10) != 0;
    set.kcal = row.Int(11);
    set.moved = row.Int(12) != 0;
    return set;
}

constexpr char kCutShort[] = "it was cut short";

// Less active time than this does not make the same count a better set.
constexpr double kClearlyFaster = 0.05;

}  // namespace

bool BeatsBest(const SetRecord& set, const std::optional<StoredSet>& best) {
    if (set.verdict == Verdict::Abandoned || set.reps <= 0) return false;
    if (!best) return true;
    if (set.reps != best->reps) return set.reps > best->reps;
    return set.activeSeconds < best->activeSeconds - kClearlyFaster;
}

JournalStore::JournalStore(sqlite3* db, std::filesystem::path file)
    : db_(db),
      file_(std::move(file)),
      insert_(std::make_unique<sqlite::Statement>(
          db, "INSERT INTO sets(started_at, local_date, level, exercise, target, reps, verdict, active_seconds, taps,"
              " weight_kg, weight_assumed, kcal, moved) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)")),
      best_(std::make_unique<sqlite::Statement>(
          db, fmt::format("SELECT {} FROM sets WHERE exercise = ?1 AND verdict != 'abandoned' AND reps > 0"
                          " ORDER BY reps DESC, active_seconds ASC, id ASC LIMIT 1",
                          kSetColumns))) {
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) identity_ = {info.st_dev, info.st_ino, info.st_size};
}

// The file the game opened is the one at its path as long as the path names
// the same inode and that file has not shrunk: nothing here ever makes it
// smaller, so a smaller one was cut short by someone else.
bool JournalStore::StillAtItsPath() {
    if (!lost_.empty()) return false;
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) lost_ = "it was removed";
    else if (info.st_dev != identity_.device || info.st_ino != identity_.inode) lost_ = "another file was put in its place";
    else if (info.st_size < identity_.size) lost_ = kCutShort;
    return lost_.empty();
}

void JournalStore::NoteSize() {
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0 && info.st_ino == identity_.inode) identity_.size = info.st_size;
}

JournalStore::~JournalStore() {
    insert_.reset();
    best_.reset();
    // Only into the file at the path: a replaced one is not this store's to mark.
    if (marksCleanClose_ && StillAtItsPath()) sqlite::Exec(db_, "INSERT OR REPLACE INTO clean_close VALUES(1)");
    if (lost_.empty()) {
        sqlite3_close(db_);
        return;
    }
    // The write-ahead log beside the path would be read into whatever file is
    // there now. A file moved away takes its sets along; one cut short in
    // place is left as it was made. Then the log and its index go.
    if (lost_ != kCutShort) sqlite::Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    std::error_code ec;
    std::filesystem::remove(file_.string() + "-wal", ec);
    std::filesystem::remove(file_.string() + "-shm", ec);
}

std::optional<StoredSet> JournalStore::BestOf(Exercise exercise) {
    best_->Reset();
    best_->Bind(1, ExerciseName(exercise));
    std::optional<StoredSet> best;
    if (best_->Step() == SQLITE_ROW) best = ReadSet(*best_);
    // ReadSet has already copied the row into its own strings; a statement left on its row would
    // keep its read open.
    best_->Reset();
    return best;
}

bool JournalStore::Insert(const SetRecord& set, const JournalClock& clock, bool& newBest) {
    newBest = false;
    if (!StillAtItsPath() || sqlite::Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    newBest = BeatsBest(set, BestOf(set.exercise));
    insert_->Reset();
    insert_->Bind(1, UtcStamp(set.startedAt))
        .Bind(2, clock.LocalDate(set.startedAt))
        .Bind(3, set.level)
        .Bind(4, ExerciseName(set.exercise))
        .Bind(5, set.target)
        .Bind(6, set.reps)
        .Bind(7, VerdictName(set.verdict))
        .Bind(8, set.activeSeconds)
        .Bind(9, set.taps)
        .Bind(10, set.weightKg)
        .Bind(11, set.weightAssumed ? 1 : 0)
        .Bind(12, KcalIfMovedAlong(set.exercise, set.weightKg, set.activeSeconds))
        .Bind(13, set.moved ? 1 : 0);
    const bool inserted = insert_->Step() == SQLITE_DONE;
    insert_->Reset();
    if (inserted && sqlite::Exec(db_, "COMMIT") == SQLITE_OK) {
        NoteSize();
        return true;
    }
    sqlite::Exec(db_, "ROLLBACK");
    newBest = false;
    return false;
}

bool JournalStore::SaveProfile(const Profile& profile, WallTime when, const JournalClock& clock) {
    if (!StillAtItsPath()) return false;
    sqlite::Statement save(db_, "INSERT INTO profile(recorded_at, local_date, weight_kg, height_cm, age_years)"
                                " VALUES(?1, ?2, ?3, ?4, ?5)");
    save.Bind(1, UtcStamp(when)).Bind(2, clock.LocalDate(when));
    const std::optional<double> figures[] = {profile.weightKg, profile.heightCm, profile.ageYears};
    for (int i = 0; i < 3; ++i) {
        if (figures[i]) save.Bind(3 + i, *figures[i]);
        else save.BindNull(3 + i);
    }
    if (save.Step() != SQLITE_DONE) return false;
    NoteSize();
    return true;
}

std::optional<double> JournalStore::LatestWeight() {
    sqlite::Statement latest(db_, "SELECT weight_kg FROM profile WHERE weight_kg IS NOT NULL ORDER BY id DESC LIMIT 1");
    if (latest.Step() == SQLITE_ROW) return latest.Double(0);
    return std::nullopt;
}

int JournalStore::StreakEndingBy(const std::string& today) {
    // Days with a completed set, newest first; a day counts once however many
    // sets it holds, and days after today (the clock went back) wait their turn.
    sqlite::Statement days(db_, "SELECT DISTINCT local_date FROM sets WHERE verdict = 'complete' AND local_date <= ?1"
                                " ORDER BY local_date DESC");
    days.Bind(1, today);
    int streak = 0;
    std::string expected = today;
    while (days.Step() == SQLITE_ROW) {
        // This can hold only for the first row, as later rows have a streak of at least 1. With
        // today the 24th and sets on the 23rd, 22nd and 20th, expected moves to the 23rd, two days
        // match, and the 20th breaks against the 21st: a streak of 2.
        const std::string day = days.Text(0);
        // A streak still stands on a day not yet trained: it runs to yesterday.
        if (streak == 0 && day != today) expected = DaysBefore(today, 1);
        if (day != expected) break;
        ++streak;
        expected = DaysBefore(expected, 1);
    }
    return streak;
}

ProgressReport JournalStore::Progress(const std::string& today, int recentCount) {
    ProgressReport report;
    const std::string first = DaysBefore(today, ProgressReport::kChartDays - 1);
    std::map<std::string, double> seconds;
    sqlite::Statement perDay(db_, "SELECT local_date, TOTAL(active_seconds) FROM sets WHERE local_date BETWEEN ?1 AND ?2"
                                  " GROUP BY local_date");
    perDay.Bind(1, first).Bind(2, today);
    while (perDay.Step() == SQLITE_ROW) seconds[perDay.Text(0)] = perDay.Double(1);
    for (int back = ProgressReport::kChartDays - 1; back >= 0; --back) {
        const std::string date = DaysBefore(today, back);
        report.days.push_back({date, seconds[date] / 60.0});
    }

    sqlite::Statement totals(db_, "SELECT sets, reps, active_seconds, kcal, moved_sets, moved_kcal FROM totals");
    if (totals.Step() == SQLITE_ROW) {
        report.sets = totals.Int(0);
        report.reps = totals.Long(1);
        report.activeMinutes = totals.Double(2) / 60.0;
        report.kcal = totals.Long(3);
        report.movedSets = totals.Int(4);
        report.movedKcal = totals.Long(5);
    }
    for (Exercise exercise : kEveryExercise)
        if (auto best = BestOf(exercise)) report.bests.push_back(*best);
    report.streakDays = StreakEndingBy(today);

    sqlite::Statement recent(db_, fmt::format("SELECT {} FROM sets ORDER BY id DESC LIMIT ?1", kSetColumns));
    recent.Bind(1, recentCount);
    while (recent.Step() == SQLITE_ROW) report.recent.push_back(ReadSet(recent));
    return report;
}

bool JournalStore::ExportCsv(std::ostream& out) {
    // Rows go straight from the statement into one buffer, handed to the
    // stream a megabyte at a time: a string per column and a stream write
    // per row took three seconds over a million sets.
    constexpr size_t kFlushAt = 1 << 20;
    fmt::memory_buffer csv;
    csv.append(std::string_view(kCsvHeader));
    sqlite::Statement all(db_, "SELECT started_at, local_date, level, exercise, target, reps, verdict, active_seconds,"
                               " taps, weight_kg, kcal, moved FROM sets ORDER BY started_at, id");
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        fmt::format_to(fmt::appender(csv), FMT_COMPILE("{},{},{},{},{},{},{},{:.1f},{},{},{},{}\n"), all.View(0), all.View(1),
                       all.Int(2), ExerciseName(ExerciseNamed(all.View(3)).value_or(Exercise::Squat)), all.Int(4),
                       all.Int(5), VerdictName(VerdictNamed(all.View(6)).value_or(Verdict::Abandoned)), all.Double(7),
                       all.Int(8), all.Double(9), all.Int(10), all.Int(11) != 0 ? "moved" : "tapped");
        if (csv.size() >= kFlushAt) {
            out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
            csv.clear();
        }
    }
    out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    return rc == SQLITE_DONE && out.good();
}

}  // namespace kw
