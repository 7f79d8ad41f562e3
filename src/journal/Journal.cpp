#include "journal/Journal.h"

#include <fmt/format.h>

#include <fstream>
#include <utility>

#include "journal/JournalStore.h"

namespace kw {

Journal::Journal(std::filesystem::path file, std::shared_ptr<const JournalClock> clock, DataFolderAccess access)
    : file_(std::move(file)), clock_(std::move(clock)), access_(access) {
    writer_->TrySubmit([this] { Open(); });
}

// The writer's jobs go through this object's members: they all run, and the
// store closes on the writer, before any member goes.
Journal::~Journal() {
    writer_->TrySubmit([this] { store_.reset(); });
    writer_->Stop(Worker::Waiting::Run);
}

void Journal::Log(std::string line) {
    std::lock_guard lock(mutex_);
    logLines_.push_back(std::move(line));
}

void Journal::Open() {
    if (access_ == DataFolderAccess::Write)
        store_ = JournalStore::Open(file_, [this](std::string line) { Log(std::move(line)); });
    std::optional<double> weight;
    if (store_) weight = store_->LatestWeight();
    else Reading([&weight](JournalStore& store) { weight = store.LatestWeight(); });
    std::lock_guard lock(mutex_);
    keeping_ = store_ != nullptr;
    // A figure typed in while the store was opening is newer than any on file.
    if (!recordedWeight_) recordedWeight_ = weight;
}

template <typename Read>
void Journal::Reading(Read read) {
    if (store_) {
        read(*store_);
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string error;  // not migrated yet, or unreadable: the reports are empty
    if (std::unique_ptr<JournalStore> reader = JournalStore::OpenForReading(file_, error)) read(*reader);
    if (access_ == DataFolderAccess::Write) JournalStore::RemoveEmptyCompanions(file_);
}

void Journal::WriteRefused(const char* what) {
    // Without a store, why there is none was logged when it was opened.
    const bool lost = store_ && !store_->lost().empty();
    if (lost)
        Log(fmt::format("Journal {} is no longer the file this game opened ({}); no more sets are written to it",
                        file_.string(), store_->lost()));
    else if (store_)
        Log(fmt::format("Journal: {} could not be written", what));
    // Closed at once, so that its write-ahead log goes into the file it
    // belongs to and is removed, never to be read into the one now there.
    if (lost) store_.reset();
    std::lock_guard lock(mutex_);
    if (lostSets_ == LostSets::None) lostSets_ = LostSets::Untold;
    keeping_ = store_ != nullptr;
}

void Journal::NoteClockOutOfRange() {
    if (clockNamed_ || !clock_->clamped()) return;
    clockNamed_ = true;
    Log("Journal: the clock reads a time the journal cannot hold (before 1677-09-22 or after 2262-04-11); sets are kept as"
        " started at the nearest moment it can hold");
}

std::shared_future<Journal::SetOutcome> Journal::RecordSet(const SetRecord& set) {
    auto promise = std::make_shared<std::promise<SetOutcome>>();
    std::shared_future<SetOutcome> outcome = promise->get_future().share();
    writer_->TrySubmit([this, set, promise] {
        SetOutcome result;
        if (access_ == DataFolderAccess::Write) {
            NoteClockOutOfRange();
            result.written = store_ && store_->Insert(set, *clock_, result.newBest);
            if (!result.written) WriteRefused("a set");
        }
        promise->set_value(result);
    });
    return outcome;
}

void Journal::RecordProfile(const Profile& profile) {
    const WallTime when = clock_->Now();
    {
        std::lock_guard lock(mutex_);
        if (profile.weightKg) recordedWeight_ = profile.weightKg;
    }
    writer_->TrySubmit([this, profile, when] {
        if (access_ == DataFolderAccess::Write && !(store_ && store_->SaveProfile(profile, when, *clock_)))
            WriteRefused("the profile");
    });
}

std::shared_future<ProgressReport> Journal::RequestProgress() {
    auto promise = std::make_shared<std::promise<ProgressReport>>();
    std::shared_future<ProgressReport> report = promise->get_future().share();
    writer_->TrySubmit([this, promise] {
        const std::string today = clock_->LocalDate(clock_->Now());
        std::optional<ProgressReport> read;
        Reading([&](JournalStore& store) { read = store.Progress(today); });
        if (!read) {  // no journal: an empty history, with its fourteen empty days
            read.emplace();
            for (int back = ProgressReport::kChartDays - 1; back >= 0; --back) read->days.push_back({DaysBefore(today, back)});
        }
        promise->set_value(std::move(*read));
    });
    return report;
}

std::shared_future<bool> Journal::RequestExport(std::filesystem::path target) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> written = promise->get_future().share();
    const bool queued = writer_->TrySubmit([this, promise, target = std::move(target)] {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        bool opened = false, whole = false;
        Reading([&](JournalStore& store) {
            opened = true;
            whole = store.ExportCsv(out);
        });
        std::error_code ec;
        // No journal yet: the header alone, as the command line writes it. One there but unreadable is no export.
        if (!opened) whole = !std::filesystem::exists(file_, ec) && (out << JournalStore::kCsvHeader);
        out.close();
        promise->set_value(whole && out.good());
    });
    if (!queued) promise->set_value(false);
    return written;
}

EstimateWeight Journal::estimateWeight() const {
    std::lock_guard lock(mutex_);
    return WeightForEstimate(recordedWeight_ ? &*recordedWeight_ : nullptr);
}

std::vector<std::string> Journal::TakeLogLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(logLines_, {});
}

bool Journal::WaitUntilIdle(std::chrono::milliseconds timeout) { return writer_->DrainFor(timeout); }

bool Journal::keeping() const {
    std::lock_guard lock(mutex_);
    return keeping_;
}

bool Journal::TakeLostSets() {
    std::lock_guard lock(mutex_);
    if (lostSets_ != LostSets::Untold) return false;
    lostSets_ = LostSets::Told;
    return true;
}

}  // namespace kw
