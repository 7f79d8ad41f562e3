// Opening the journal: the checks a file must pass, setting aside one that
// fails them, and the schema's migrations.
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "journal/Estimate.h"
#include "journal/JournalStore.h"
#include "journal/Sqlite.h"
#include "engine/SetAside.h"
#include "engine/StoreFile.h"

namespace kw {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

// Step n takes a journal from schema n - 1 to n; a new journal runs them all.
constexpr std::array<const char*, JournalStore::kSchemaVersion> kMigrations = {
    // 1: the sets and the intake form's figures.
    "CREATE TABLE sets(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, local_date TEXT NOT NULL,"
    " level INTEGER NOT NULL, exercise TEXT NOT NULL, target INTEGER NOT NULL, reps INTEGER NOT NULL,"
    " verdict TEXT NOT NULL, active_seconds REAL NOT NULL, taps INTEGER NOT NULL, weight_kg REAL NOT NULL,"
    " weight_assumed INTEGER NOT NULL);"
    "CREATE TABLE profile(id INTEGER PRIMARY KEY, recorded_at TEXT NOT NULL, local_date TEXT NOT NULL,"
    " weight_kg REAL, height_cm REAL, age_years REAL);",
    // 2: each set keeps its estimate, so a later change to the estimate never
    // rewrites old sets; and the indexes the progress screen reads by.
    "ALTER TABLE sets ADD COLUMN kcal INTEGER NOT NULL DEFAULT 0;"
    "UPDATE sets SET kcal = kcal_if_moved_along(exercise, weight_kg, active_seconds);"
    "CREATE INDEX sets_by_day ON sets(local_date);"
    "CREATE INDEX sets_by_exercise ON sets(exercise, reps DESC, active_seconds);"
    "CREATE INDEX completed_days ON sets(verdict, local_date);",
    // 3: the totals kept up to date beside the sets, so that reading them does
    // not walk every set (11 ms over 100,000 sets, against microseconds).
    "CREATE TABLE totals(id INTEGER PRIMARY KEY CHECK (id = 1), sets INTEGER NOT NULL, reps INTEGER NOT NULL,"
    " active_seconds REAL NOT NULL, kcal INTEGER NOT NULL);"
    "INSERT INTO totals SELECT 1, count(*), TOTAL(reps), TOTAL(active_seconds), TOTAL(kcal) FROM sets;"
    "CREATE TRIGGER set_added AFTER INSERT ON sets BEGIN UPDATE totals SET sets = sets + 1, reps = reps + NEW.reps,"
    " active_seconds = active_seconds + NEW.active_seconds, kcal = kcal + NEW.kcal; END;"
    "CREATE TRIGGER set_removed AFTER DELETE ON sets BEGIN UPDATE totals SET sets = sets - 1, reps = reps - OLD.reps,"
    " active_seconds = active_seconds - OLD.active_seconds, kcal = kcal - OLD.kcal; END;",
    // 4: a jogging or swimming bar counts in percent, not in repetitions: the
    // totals' repetitions are worked out again without them, and kept so.
    "UPDATE totals SET reps = (SELECT TOTAL(reps) FROM sets WHERE exercise NOT IN ('jogging', 'swimming'));"
    "DROP TRIGGER IF EXISTS set_added; DROP TRIGGER IF EXISTS set_removed;"
    "CREATE TRIGGER set_added AFTER INSERT ON sets BEGIN UPDATE totals SET sets = sets + 1,"
    " reps = reps + CASE WHEN NEW.exercise IN ('jogging', 'swimming') THEN 0 ELSE NEW.reps END,"
    " active_seconds = active_seconds + NEW.active_seconds, kcal = kcal + NEW.kcal; END;"
    "CREATE TRIGGER set_removed AFTER DELETE ON sets BEGIN UPDATE totals SET sets = sets - 1,"
    " reps = reps - CASE WHEN OLD.exercise IN ('jogging', 'swimming') THEN 0 ELSE OLD.reps END,"
    " active_seconds = active_seconds - OLD.active_seconds, kcal = kcal - OLD.kcal; END;",
    // 5: whether a set was moved along (a sensor counted it) or tapped; the
    // sets from before were all tapped.
    "ALTER TABLE sets ADD COLUMN moved INTEGER NOT NULL DEFAULT 0;",
    // 6: the totals keep the moved sets' estimates apart, which the progress
    // screen says as burnt, where the tapped ones' are what moving would have burnt.
    "ALTER TABLE totals ADD COLUMN moved_sets INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE totals ADD COLUMN moved_kcal INTEGER NOT NULL DEFAULT 0;"
    "UPDATE totals SET moved_sets = (SELECT count(*) FROM sets WHERE moved = 1),"
    " moved_kcal = (SELECT TOTAL(kcal) FROM sets WHERE moved = 1);"
    "DROP TRIGGER IF EXISTS set_added; DROP TRIGGER IF EXISTS set_removed;"
    "CREATE TRIGGER set_added AFTER INSERT ON sets BEGIN UPDATE totals SET sets = sets + 1,"
    " reps = reps + CASE WHEN NEW.exercise IN ('jogging', 'swimming') THEN 0 ELSE NEW.reps END,"
    " active_seconds = active_seconds + NEW.active_seconds, kcal = kcal + NEW.kcal,"
    " moved_sets = moved_sets + NEW.moved, moved_kcal = moved_kcal + CASE WHEN NEW.moved THEN NEW.kcal ELSE 0 END; END;"
    "CREATE TRIGGER set_removed AFTER DELETE ON sets BEGIN UPDATE totals SET sets = sets - 1,"
    " reps = reps - CASE WHEN OLD.exercise IN ('jogging', 'swimming') THEN 0 ELSE OLD.reps END,"
    " active_seconds = active_seconds - OLD.active_seconds, kcal = kcal - OLD.kcal,"
    " moved_sets = moved_sets - OLD.moved, moved_kcal = moved_kcal - CASE WHEN OLD.moved THEN OLD.kcal ELSE 0 END; END;",
};

// kcal_if_moved_along(exercise, kg, seconds), for migrations that fill in estimates.
void KcalFunction(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const auto exercise = ExerciseNamed(name ? name : "");
    sqlite3_result_int(context, exercise ? KcalIfMovedAlong(*exercise, sqlite3_value_double(args[1]),
                                                            sqlite3_value_double(args[2]))
                                         : 0);
}

// Good; Trouble: the file cannot be used now (no room, an I/O error, no
// permission, a lock) and stays where it is; the rest say it is no journal of
// this game's and may be set aside.
enum class Health { Good, Trouble, Unreadable, Newer, Foreign };

struct Finding {
    Health health = Health::Good;
    std::string detail;
};

// Only SQLite's own word that the bytes are not a database, or a broken one,
// says a file is unreadable; every other failure is of the moment.
bool SaysNotADatabase(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Finding Failed(sqlite3* db, int code, std::string_view what) {
    return {SaysNotADatabase(code) ? Health::Unreadable : Health::Trouble,
            fmt::format("{} failed: {}", what, sqlite3_errmsg(db))};
}

// The schema version; -1 when it cannot be read. The statement is done with
// before it returns, so it holds no read transaction open.
int SchemaVersion(sqlite3* db) {
    sqlite::Statement version(db, "PRAGMA user_version");
    return version.Step() == SQLITE_ROW ? version.Int(0) : -1;
}

// Whether the game that last wrote the journal closed it: its writer clears
// the mark on opening and leaves it on closing, so a run that was killed, or
// a file from anywhere else, has none.
bool ClosedCleanly(sqlite3* db) {
    sqlite::Statement mark(db, "SELECT 1 FROM clean_close");
    return mark.Step() == SQLITE_ROW;
}

// Whether the open file is a journal this game can use as it is. The
// integrity check reads every page (a second over a million sets), so it
// runs only when the last run did not close the journal, or when the mark
// is not to be trusted (`trustMark` false: a log set aside took the run's
// clearing of it along).
Finding Examine(sqlite3* db, bool trustMark) {
    const int schema = SchemaVersion(db);
    if (schema < 0) return Failed(db, sqlite3_extended_errcode(db), "reading its schema version");
    if (schema > JournalStore::kSchemaVersion)
        return {Health::Newer, fmt::format("it has schema {}, newer than this game's {}", schema, JournalStore::kSchemaVersion)};
    if (trustMark && schema > 0 && ClosedCleanly(db)) return {};

    sqlite::Statement check(db, "PRAGMA integrity_check");
    if (const int rc = check.Step(); rc != SQLITE_ROW) return Failed(db, rc, "the integrity check");
    if (const std::string verdict = check.Text(0); verdict != "ok")
        return {Health::Unreadable, "it fails its integrity check: " + verdict};

    if (schema == 0) {
        sqlite::Statement tables(db, "SELECT count(*) FROM sqlite_master");
        if (const int rc = tables.Step(); rc != SQLITE_ROW) return Failed(db, rc, "listing its tables");
        if (tables.Int(0) > 0) return {Health::Foreign, "it is another program's database"};
    }
    return {};
}

// Runs the missing migration steps, each in its own transaction with its
// version. A step the file's tables refuse (SQLITE_ERROR: a table missing or
// of another shape) says it is no journal; a step cut short by the disk is a
// trouble of the moment, rolled back.
Finding Migrate(sqlite3* db) {
    const int schema = SchemaVersion(db);
    if (schema < 0) return Failed(db, sqlite3_extended_errcode(db), "reading its schema version");
    for (int next = schema + 1; next <= JournalStore::kSchemaVersion; ++next) {
        const std::string step = fmt::format("BEGIN IMMEDIATE; {} PRAGMA user_version = {}; COMMIT;",
                                             kMigrations[static_cast<size_t>(next - 1)], next);
        if (const int rc = sqlite::Exec(db, step.c_str()); rc != SQLITE_OK) {
            Finding failed = Failed(db, rc, fmt::format("migrating to schema {}", next));
            if ((rc & 0xff) == SQLITE_ERROR) failed.health = Health::Foreign;
            sqlite::Exec(db, "ROLLBACK");
            return failed;
        }
    }
    return {};
}

void AddKcalFunction(sqlite3* db) {
    sqlite3_create_function(db, "kcal_if_moved_along", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, KcalFunction,
                            nullptr, nullptr);
}

// Every table with its columns, every index and trigger of a database, one
// line each ("table sets.reps", "trigger set_added").
std::set<std::string> SchemaItems(sqlite3* db, int& rc) {
    sqlite::Statement items(db, "SELECT m.type || ' ' || m.name || coalesce('.' || p.name, '') FROM sqlite_master m"
                                " LEFT JOIN pragma_table_info(m.name) p ON m.type = 'table'"
                                " WHERE m.name NOT LIKE 'sqlite_%'");
    std::set<std::string> found;
    while ((rc = items.Step()) == SQLITE_ROW) found.insert(items.Text(0));
    return found;
}

// Whether the file holds every table, column, index and trigger the
// migrations make: the version number alone says nothing of the tables.
Finding CheckSchema(sqlite3* db) {
    sqlite3* reference = nullptr;
    int rc = sqlite3_open_v2(":memory:", &reference, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        AddKcalFunction(reference);
        rc = Migrate(reference).health == Health::Good ? SQLITE_OK : SQLITE_NOMEM;
    }
    std::set<std::string> wanted = rc == SQLITE_OK ? SchemaItems(reference, rc) : std::set<std::string>{};
    sqlite3_close(reference);
    if (rc != SQLITE_DONE) return {Health::Trouble, "the game's own schema could not be made to compare with"};
    const std::set<std::string> present = SchemaItems(db, rc);
    if (rc != SQLITE_DONE) return Failed(db, rc, "listing its tables");
    for (const std::string& item : wanted)
        if (!present.contains(item))
            return {Health::Foreign, fmt::format("it has this game's schema number but not its tables (no {})", item)};
    return {};
}

Finding Configure(sqlite3* db, bool trustMark) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    AddKcalFunction(db);
    if (Finding found = Examine(db, trustMark); found.health != Health::Good) return found;
    if (const int rc = sqlite::Exec(db, "PRAGMA journal_mode=WAL"); rc != SQLITE_OK)
        return Failed(db, rc, "switching to WAL");
    if (const int rc = sqlite::Exec(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
        return Failed(db, rc, "setting synchronous=NORMAL");
    if (Finding found = Migrate(db); found.health != Health::Good) return found;
    if (Finding found = CheckSchema(db); found.health != Health::Good) return found;
    // A journal that reads but cannot be written (a read-only folder or file) keeps no sets.
    if (sqlite3_db_readonly(db, "main") == 1) return {Health::Trouble, "it may be read but not written"};
    // The first write, which also shows the file can be written: until the
    // game closes the journal, the next open checks it whole. The export reads
    // the sets oldest first, which the index spares sorting a million rows.
    if (const int rc = sqlite::Exec(db, "BEGIN IMMEDIATE;"
                                        " CREATE TABLE IF NOT EXISTS clean_close(id INTEGER PRIMARY KEY CHECK (id = 1));"
                                        " CREATE INDEX IF NOT EXISTS sets_by_start ON sets(started_at);"
                                        " DELETE FROM clean_close; COMMIT;");
        rc != SQLITE_OK) {
        Finding failed = Failed(db, rc, "writing");
        sqlite::Exec(db, "ROLLBACK");
        return failed;
    }
    return {};
}

const char* AsideKind(Health health) {
    switch (health) {
        case Health::Newer: return "newer";
        case Health::Foreign: return "foreign";
        default: return "corrupt";
    }
}

// Moves the file and its write-ahead log out of the way under a name not yet
// taken; the shared-memory index is rebuilt by SQLite and is removed.
bool SetAside(const fs::path& file, Health health, fs::path& aside) {
    const auto moved = MoveAside(file, AsideKind(health));
    if (!moved) return false;
    aside = *moved;
    std::error_code ec;
    fs::rename(file.string() + "-wal", aside.string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);
    return true;
}

// Opens `name` (the path of `file`, or a URI naming it) when `file` is a
// plain file of its folder, or missing: SQLite would hang on a pipe in its
// place and write to a device.
Finding OpenChecked(const fs::path& file, const std::string& name, int flags, sqlite3*& db) {
    if (const StoreFileCheck check = CheckStoreFile(file); check.refused())
        return {Health::Unreadable, "it is " + check.refusal};
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) return {Health::Trouble, sqlite3_errmsg(db)};
    // Until the file passes its checks, closing it must not write a log that
    // may not be its own into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {};
}

// The file as an immutable database: read without locks, without the WAL's
// shared-memory index, which a folder the player cannot write cannot hold.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02x}", c);
        else uri += c;
    }
    return uri + "?immutable=1";
}

// Moves a write-ahead log that is not the file's own out of the way; its
// shared-memory index goes with it.
std::optional<fs::path> SetLogAside(const fs::path& file) {
    const fs::path log = file.string() + "-wal";
    std::error_code ec;
    if (fs::file_size(log, ec) == 0 || ec) return std::nullopt;
    auto moved = MoveAside(log, "stray");
    if (moved) fs::remove(file.string() + "-shm", ec);
    return moved;
}

}  // namespace

void JournalStore::RemoveEmptyCompanions(const fs::path& file) {
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path path = file.string() + companion;
        std::error_code ec;
        if (fs::file_size(path, ec) == 0 && !ec) fs::remove(path, ec);
    }
}

std::unique_ptr<JournalStore> JournalStore::Prepared(sqlite3* db, const fs::path& file, std::string& error) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::unique_ptr<JournalStore> store(new JournalStore(db, file));
    if (store->insert_->ok() && store->best_->ok()) return store;
    error = fmt::format("preparing its statements failed: {}", sqlite3_errmsg(db));
    return nullptr;
}

std::unique_ptr<JournalStore> JournalStore::Open(const fs::path& file, const LogLine& log) {
    // At most one file is set aside: the second try is on a file of our own
    // making. Before that, a log that made a sound file read as broken is
    // moved aside alone (another journal's, left by a game killed after its
    // file was replaced), and the file tried again without it.
    std::optional<fs::path> strayLog;
    std::string strayDetail;
    for (int attempt = 0; attempt < 3; ++attempt) {
        sqlite3* db = nullptr;
        Finding found = OpenChecked(file, file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
        if (found.health == Health::Good) found = Configure(db, !strayLog);
        if (found.health == Health::Good) {
            if (auto store = Prepared(db, file, found.detail)) {
                store->marksCleanClose_ = true;
                if (strayLog)
                    log(fmt::format("Journal {}: its write-ahead log does not belong to it ({}); the log set aside as {}",
                                    file.string(), strayDetail, strayLog->filename().string()));
                return store;
            }
            found.health = Health::Trouble;
            db = nullptr;  // closed with the store
        }
        sqlite3_close(db);

        if (found.health == Health::Trouble) {
            RemoveEmptyCompanions(file);
            log(fmt::format("Journal {} cannot be used now ({}); it is left as it is, playing on without keeping sets",
                            file.string(), found.detail));
            return nullptr;
        }
        const bool mayBeTheLog = found.health == Health::Unreadable || found.health == Health::Foreign;
        if (mayBeTheLog && !strayLog && (strayLog = SetLogAside(file))) {
            strayDetail = found.detail;
            continue;
        }
        fs::path aside;
        if (!SetAside(file, found.health, aside)) {
            log(fmt::format("Journal {} cannot be kept ({}); playing on without keeping sets", file.string(), found.detail));
            return nullptr;
        }
        const char* refusal = found.health == Health::Newer ? "refused: " : "";
        log(fmt::format("Journal {} {}{}; set aside as {}{}, starting a new journal", file.string(), refusal, found.detail,
                        aside.filename().string(), strayLog ? ", its write-ahead log as " + strayLog->filename().string() : ""));
    }
    log(fmt::format("Journal {} cannot be started; playing on without keeping sets", file.string()));
    return nullptr;
}

std::unique_ptr<JournalStore> JournalStore::OpenForReading(const fs::path& file, std::string& error) {
    // Read-write where it can be, though nothing is written: only then does
    // SQLite tidy away its WAL and index files on closing. Then read-only, and
    // last as an immutable file (a folder the player cannot write: nothing of
    // theirs writes it meanwhile).
    const std::pair<std::string, int> ways[] = {
        {file.string(), SQLITE_OPEN_READWRITE},
        {file.string(), SQLITE_OPEN_READONLY},
        {ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    Finding found;
    for (const auto& [name, flags] : ways) {
        sqlite3* db = nullptr;
        found = OpenChecked(file, name, flags, db);
        if (found.health == Health::Good) found = Examine(db, true);
        if (found.health == Health::Good && SchemaVersion(db) != kSchemaVersion)
            found = {Health::Foreign, "it has not been brought to this game's schema yet (play once to migrate it)"};
        if (found.health == Health::Good) found = CheckSchema(db);
        if (found.health == Health::Good) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            if (auto store = Prepared(db, file, found.detail)) return store;
            found.health = Health::Trouble;
            db = nullptr;
        }
        sqlite3_close(db);
        if (found.health != Health::Trouble) break;
    }
    error = fmt::format("cannot read the journal {}: {}", file.string(), found.detail);
    return nullptr;
}

}  // namespace kw
