// Opening the journal: the checks a file must pass, setting aside one that
// fails them, and the schema's migrations.
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <system_error>

#include "journal/Estimate.h"
#include "journal/JournalStore.h"
#include "journal/Sqlite.h"
#include "platform/SetAside.h"
#include "platform/StoreFile.h"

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
};

// kcal_if_moved_along(exercise, kg, seconds), for migrations that fill in estimates.
void KcalFunction(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const auto exercise = ExerciseNamed(name ? name : "");
    sqlite3_result_int(context, exercise ? KcalIfMovedAlong(*exercise, sqlite3_value_double(args[1]),
                                                            sqlite3_value_double(args[2]))
                                         : 0);
}

enum class Health { Good, Unreadable, Newer, Foreign, NoAccess };

struct Finding {
    Health health = Health::Good;
    std::string detail;
};

bool IsAccessError(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH || primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Finding Failed(sqlite3* db, int code, std::string_view what) {
    return {IsAccessError(code) ? Health::NoAccess : Health::Unreadable,
            fmt::format("{} failed: {}", what, sqlite3_errmsg(db))};
}

// The schema version; -1 when it cannot be read. The statement is done with
// before it returns, so it holds no read transaction open.
int SchemaVersion(sqlite3* db) {
    sqlite::Statement version(db, "PRAGMA user_version");
    return version.Step() == SQLITE_ROW ? version.Int(0) : -1;
}

// Whether the open file is a journal this game can use as it is.
Finding Examine(sqlite3* db) {
    const int schema = SchemaVersion(db);
    if (schema < 0) return Failed(db, sqlite3_extended_errcode(db), "reading its schema version");
    if (schema > JournalStore::kSchemaVersion)
        return {Health::Newer, fmt::format("it has schema {}, newer than this game's {}", schema, JournalStore::kSchemaVersion)};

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

// Runs the missing migration steps, each in its own transaction with its version.
Finding Migrate(sqlite3* db) {
    const int schema = SchemaVersion(db);
    if (schema < 0) return Failed(db, sqlite3_extended_errcode(db), "reading its schema version");
    for (int next = schema + 1; next <= JournalStore::kSchemaVersion; ++next) {
        const std::string step = fmt::format("BEGIN IMMEDIATE; {} PRAGMA user_version = {}; COMMIT;",
                                             kMigrations[static_cast<size_t>(next - 1)], next);
        if (const int rc = sqlite::Exec(db, step.c_str()); rc != SQLITE_OK) {
            Finding failed = Failed(db, rc, fmt::format("migrating to schema {}", next));
            sqlite::Exec(db, "ROLLBACK");
            return failed;
        }
    }
    return {};
}

Finding Configure(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_create_function(db, "kcal_if_moved_along", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, KcalFunction,
                            nullptr, nullptr);
    if (Finding found = Examine(db); found.health != Health::Good) return found;
    if (const int rc = sqlite::Exec(db, "PRAGMA journal_mode=WAL"); rc != SQLITE_OK)
        return Failed(db, rc, "switching to WAL");
    if (const int rc = sqlite::Exec(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
        return Failed(db, rc, "setting synchronous=NORMAL");
    if (Finding found = Migrate(db); found.health != Health::Good) return found;
    // A journal that reads but cannot be written (a read-only folder or file) is no journal.
    if (const int rc = sqlite::Exec(db, "BEGIN IMMEDIATE; COMMIT;"); rc != SQLITE_OK) {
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

// Opens `file` when it is a plain file of its folder, or missing: SQLite would
// hang on a pipe in its place and write to a device.
Finding OpenChecked(const fs::path& file, int flags, sqlite3*& db) {
    if (const StoreFileCheck check = CheckStoreFile(file); check.refused())
        return {Health::Unreadable, "it is " + check.refusal};
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) return {Health::NoAccess, sqlite3_errmsg(db)};
    return {};
}

}  // namespace

std::unique_ptr<JournalStore> JournalStore::Open(const fs::path& file, const LogLine& log) {
    // At most one file is set aside: the second try is on a file of our own making.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        Finding found = OpenChecked(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
        if (found.health == Health::Good) found = Configure(db);
        if (found.health == Health::Good) return std::unique_ptr<JournalStore>(new JournalStore(db));
        sqlite3_close(db);

        fs::path aside;
        if (found.health == Health::NoAccess || !SetAside(file, found.health, aside)) {
            log(fmt::format("Journal {} cannot be kept ({}); playing on without a journal", file.string(), found.detail));
            return nullptr;
        }
        const char* refusal = found.health == Health::Newer ? "refused: " : "";
        log(fmt::format("Journal {} {}{}; set aside as {}, starting a new journal", file.string(), refusal, found.detail,
                        aside.filename().string()));
    }
    log(fmt::format("Journal {} cannot be started; playing on without a journal", file.string()));
    return nullptr;
}

std::unique_ptr<JournalStore> JournalStore::OpenForReading(const fs::path& file, std::string& error) {
    // Opened for writing where it can be, though nothing is written: only then
    // does SQLite tidy away its WAL and index files on closing.
    sqlite3* db = nullptr;
    Finding found = OpenChecked(file, SQLITE_OPEN_READWRITE, db);
    if (found.health == Health::NoAccess) {
        sqlite3_close(db);
        db = nullptr;
        found = OpenChecked(file, SQLITE_OPEN_READONLY, db);
    }
    if (found.health == Health::Good) found = Examine(db);
    if (found.health == Health::Good) {
        if (SchemaVersion(db) == kSchemaVersion) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            return std::unique_ptr<JournalStore>(new JournalStore(db));
        }
        found.detail = "it has not been brought to this game's schema yet (play once to migrate it)";
    }
    error = fmt::format("cannot read the journal {}: {}", file.string(), found.detail);
    sqlite3_close(db);
    return nullptr;
}

}  // namespace kw
