#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "journal/SetRecord.h"

struct sqlite3;

namespace kw {

namespace sqlite {
class Statement;
}

// The journal's SQLite file: the sets, the profile, and the queries the screens
// need. Not thread-safe: one thread owns a store (whichever runs the journal's writer).
//
// The file is in WAL mode with synchronous=NORMAL: a commit survives the
// process being killed at any moment (not a power cut), and a kill mid-write
// loses only the transaction being written. Its schema is versioned with
// PRAGMA user_version and migrated step by step from every earlier version.
class JournalStore {
public:
    static constexpr int kSchemaVersion = 6;
    static constexpr char kCsvHeader[] =
        "started_at,local_date,level,exercise,target,reps,verdict,active_seconds,taps,weight_kg,kcal,played\n";
    using LogLine = std::function<void(std::string)>;

    // Opens the journal at `file`, or starts one. A file that is not a journal
    // of this game's (not a database, corrupt, failing its integrity check,
    // another program's database, one from a newer schema, or one with this
    // game's schema number but not its tables) is set aside beside it with a
    // log line and a new journal is started. Null, after one log line, when
    // it cannot be used now (no room, an I/O error, a file or folder that
    // cannot be written): the file then stays as it is.
    static std::unique_ptr<JournalStore> Open(const std::filesystem::path& file, const LogLine& log);
    // Opens an existing journal to read it, writing nothing and setting nothing
    // aside (the export). Null with `error` set when it cannot be read.
    static std::unique_ptr<JournalStore> OpenForReading(const std::filesystem::path& file, std::string& error);

    // Removes the journal's write-ahead log and shared-memory index where
    // they are empty: what an open that found no room leaves. Only for the
    // folder's writer; any file with something in it holds sets or another
    // reader's index and stays.
    static void RemoveEmptyCompanions(const std::filesystem::path& file);

    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;
    ~JournalStore();

    // Writes one set in one transaction; false when it could not be written.
    // `newBest` says whether it beats every earlier set of its exercise.
    bool Insert(const SetRecord& set, const JournalClock& clock, bool& newBest);
    bool SaveProfile(const Profile& profile, WallTime when, const JournalClock& clock);
    // Why the file at the path is no longer the one this store writes
    // (removed, replaced, cut short), found before a write, which it then
    // refuses; empty while it is the same. Once lost, it stays lost.
    const std::string& lost() const { return lost_; }
    // The weight of the latest profile that has one.
    std::optional<double> LatestWeight();

    // The best finished set of an exercise: most reps, then least active time.
    std::optional<StoredSet> BestOf(Exercise exercise);
    ProgressReport Progress(const std::string& today, int recentCount = 20);
    // Every set as CSV, oldest first, with its header line.
    bool ExportCsv(std::ostream& out);

private:
    JournalStore(sqlite3* db, std::filesystem::path file);
    // A store on `db` (which it then owns) whose statements all prepared; null
    // with `error` set when one did not.
    static std::unique_ptr<JournalStore> Prepared(sqlite3* db, const std::filesystem::path& file, std::string& error);
    int StreakEndingBy(const std::string& today);
    bool StillAtItsPath();
    void NoteSize();

    sqlite3* db_;
    std::filesystem::path file_;
    struct Identity {
        std::uint64_t device = 0, inode = 0;  // 64 bits on every target (a browser's ino_t too)
        long long size = 0;
    } identity_;
    std::string lost_;
    // The writer's store leaves the clean-close mark on closing; a reader's writes nothing.
    bool marksCleanClose_ = false;
    std::unique_ptr<sqlite::Statement> insert_;
    std::unique_ptr<sqlite::Statement> best_;
};

// Whether `set` beats `best` (none: any set with a repetition does): more
// reps, or as many in clearly less active time. Abandoned sets never do.
bool BeatsBest(const SetRecord& set, const std::optional<StoredSet>& best);

}  // namespace kw
