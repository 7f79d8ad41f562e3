/*
 * Runs all store work on one writer thread. Callers wrap each request in a job and push it on a
 * queue; Run opens the store, then takes the jobs one at a time and answers through promises. The
 * mutex guards the queue, the flags, the remembered weight and the log lines, while the store
 * itself is touched by the writer alone.
 */
#include "journal/Journal.h"

#include <utility>

#include "journal/JournalStore.h"

namespace kw {

// The thread starts in this initializer list, so writer_ must stay the last member: the mutex,
// queue and flags have to exist before Run uses them.
Journal::Journal(std::filesystem::path file, std::shared_ptr<const JournalClock> clock, DataFolderAccess access)
    : clock_(std::move(clock)), access_(access), writer_([this, file = std::move(file)] { Run(file); }) {}

Journal::~Journal() {
    {
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void Journal::Log(std::string line) {
    std::lock_guard lock(mutex_);
    logLines_.push_back(std::move(line));
}

std::unique_ptr<JournalStore> Journal::OpenStore(const std::filesystem::path& file) {
    if (access_ == DataFolderAccess::Write)
        return JournalStore::Open(file, [this](std::string line) { Log(std::move(line)); });
    std::string error;  // no journal yet, or one not migrated: the reports are empty
    return JournalStore::OpenForReading(file, error);
}

void Journal::Run(std::filesystem::path file) {
    // Opened without the lock, so callers can already queue jobs meanwhile.
    std::unique_ptr<JournalStore> store = OpenStore(file);
    {
        std::lock_guard lock(mutex_);
        keeping_ = store && access_ == DataFolderAccess::Write;
        // A figure typed in while the store was opening is newer than any on file.
        if (store && !recordedWeight_) recordedWeight_ = store->LatestWeight();
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        busy_ = false;
        idle_.notify_all();
        // Once stopping_ is set this no longer blocks, so the loop drains the remaining jobs and
        // leaves only when the queue is empty.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Jobs run unlocked: they may call Log, which takes the same mutex and would deadlock, and
        // callers must be able to queue more.
        lock.unlock();
        job(store.get());
        lock.lock();
    }
}

void Journal::Enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        busy_ = true;
    }
    wake_.notify_one();
}

std::shared_future<Journal::SetOutcome> Journal::RecordSet(const SetRecord& set) {
    // Shared because a Job is a std::function, which must be copyable, and a promise is not.
    auto promise = std::make_shared<std::promise<SetOutcome>>();
    std::shared_future<SetOutcome> outcome = promise->get_future().share();
    Enqueue([this, set, promise](JournalStore* store) {
        SetOutcome result;
        if (store && access_ == DataFolderAccess::Write) {
            result.written = store->Insert(set, *clock_, result.newBest);
            if (!result.written) Log("Journal: a set could not be written");
        }
        // Answered even when nothing was written, so a polling caller always gets a result.
        promise->set_value(result);
    });
    return outcome;
}

void Journal::RecordProfile(const Profile& profile) {
    // Taken here rather than in the job, so the record carries the time of the call however long
    // the queue is.
    const WallTime when = clock_->Now();
    {
        std::lock_guard lock(mutex_);
        // A form without a weight leaves the earlier one in force.
        if (profile.weightKg) recordedWeight_ = profile.weightKg;
    }
    Enqueue([this, profile, when](JournalStore* store) {
        if (store && access_ == DataFolderAccess::Write && !store->SaveProfile(profile, when, *clock_)) Log("Journal: the profile could not be written");
    });
}

std::shared_future<ProgressReport> Journal::RequestProgress() {
    auto promise = std::make_shared<std::promise<ProgressReport>>();
    std::shared_future<ProgressReport> report = promise->get_future().share();
    Enqueue([this, promise](JournalStore* store) {
        const std::string today = clock_->LocalDate(clock_->Now());
        if (store) {
            promise->set_value(store->Progress(today));
            return;
        }
        // No journal: an empty history, with its fourteen empty days.
        ProgressReport empty;
        // Oldest first: for 2026-12-24 the fourteen days run from 2026-12-11 (back = 13) to today
        // (back = 0).
        for (int back = ProgressReport::kChartDays - 1; back >= 0; --back) empty.days.push_back({DaysBefore(today, back)});
        promise->set_value(std::move(empty));
    });
    return report;
}

EstimateWeight Journal::estimateWeight() const {
    std::lock_guard lock(mutex_);
    return WeightForEstimate(recordedWeight_ ? &*recordedWeight_ : nullptr);
}

std::vector<std::string> Journal::TakeLogLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(logLines_, {});
}

bool Journal::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Both are tested because busy_ is cleared between two jobs while more may still be queued.
    return idle_.wait_for(lock, timeout, [this] { return !busy_ && jobs_.empty(); });
}

bool Journal::keeping() const {
    std::lock_guard lock(mutex_);
    return keeping_;
}

}  // namespace kw
