#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "journal/Estimate.h"
#include "journal/JournalClock.h"
#include "journal/SetRecord.h"
#include "engine/DataFolderLock.h"
#include "engine/Worker.h"

namespace kw {

class JournalStore;

// The player's history: every finished set, the intake form's figures, and
// the progress screen's figures. The game hands it finished sets and asks it
// for reports; it never makes the game wait.
//
// Threads. The journal owns one writer (a Worker, engine/Worker.h), which
// alone owns the SQLite store: its first job opens the file (checks, setting
// aside, migrations), and the jobs after it run in the order they were asked
// for, each write in its own transaction, and its last, in the destructor,
// closes the store. Every other call is made on the main thread and only hands
// a job over or takes the journal's lock long enough to copy a value, so no
// frame waits on a disk or a query. Answers come back as futures that the
// caller polls (wait_for(0)) on later frames; a report asked for after a set
// therefore includes that set. The writer never touches the engine's log,
// which is main-thread only: it queues its lines here and the main thread
// drains them with TakeLogLines. The destructor lets the writer finish every
// queued job first, so a set handed over just before the game ends is still
// written.
class Journal {
public:
    struct SetOutcome {
        bool written = false;
        bool newBest = false;
    };

    // ReadOnly (another process owns the data folder): the reports read the
    // file as it is, and sets and profiles are kept nowhere.
    Journal(std::filesystem::path file, std::shared_ptr<const JournalClock> clock,
            DataFolderAccess access = DataFolderAccess::Write);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    ~Journal();

    // Hands a finished set to the writer.
    std::shared_future<SetOutcome> RecordSet(const SetRecord& set);
    // Keeps the intake form's figures, with the date; the estimate's weight follows at once.
    void RecordProfile(const Profile& profile);
    std::shared_future<ProgressReport> RequestProgress();
    // Writes every set as CSV into `target` (as the command line's export does), on the
    // writer after the jobs before it; true once the file is whole.
    std::shared_future<bool> RequestExport(std::filesystem::path target);

    // The weight the next set's estimate uses: the latest plausible weight on
    // record, else the assumed one. Known once the store has been opened.
    EstimateWeight estimateWeight() const;
    const JournalClock& clock() const { return *clock_; }

    // Lines the writer has logged since the last call.
    std::vector<std::string> TakeLogLines();
    // Blocks until every job asked for so far has run; false if `timeout` passed first.
    // For the export and for tests, never for a frame.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // Whether sets are being kept: the store opened for writing (after WaitUntilIdle).
    bool keeping() const;
    // True once after sets stopped being kept (a write refused, the store lost
    // or never opened for writing), for the player to be told once.
    bool TakeLostSets();

private:
    // On the writer only: opens the store, and learns the weight on record.
    void Open();
    // On the writer only: runs `read` on the store, or on one opened for it
    // alone and closed after (no store of our own: another game writes the
    // file, or it cannot be written), so that no reader stays connected.
    template <typename Read>
    void Reading(Read read);
    // On the writer only: a write `store_` refused. A store whose file is no
    // longer at the path is closed for good.
    void WriteRefused(const char* what);
    // On the writer only: logs once that the clock reads out of range.
    void NoteClockOutOfRange();
    void Log(std::string line);

    const std::filesystem::path file_;
    std::shared_ptr<const JournalClock> clock_;
    const DataFolderAccess access_;
    std::unique_ptr<JournalStore> store_;  // the writer's, for writing
    bool clockNamed_ = false;              // on the writer only

    mutable std::mutex mutex_;  // what the writer and the main thread share, below
    bool keeping_ = false;
    enum class LostSets { None, Untold, Told } lostSets_ = LostSets::None;
    std::optional<double> recordedWeight_;
    std::vector<std::string> logLines_;

    std::unique_ptr<Worker> writer_ = MakeWorker();
};

}  // namespace kw
