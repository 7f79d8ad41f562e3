/*
 * Writes the newest offered state on a background thread. Offer fills a single waiting slot,
 * replacing what was there; Run empties it and calls Write with the mutex released, so offering
 * never waits for the disk. The mutex guards the slot, the flags and the outcome.
 */
#include "platform/LatestFileWriter.h"

#include <fmt/format.h>

#include "platform/AtomicFile.h"

namespace kw {

LatestFileWriter::LatestFileWriter(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

LatestFileWriter::~LatestFileWriter() {
    {
        // Setting the flag under the mutex keeps it from falling between Run's check and its
        // sleep, where the wake-up would be lost and the join would hang.
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void LatestFileWriter::Offer(std::uint64_t state, Render render) {
    {
        std::lock_guard lock(mutex_);
        waitingState_ = state;
        waiting_ = std::move(render);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void LatestFileWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

LatestFileWriter::Outcome LatestFileWriter::outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

bool LatestFileWriter::idle() const {
    std::lock_guard lock(mutex_);
    return !waiting_ && !running_;
}

void LatestFileWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return waiting_ || ending_; });
        // The slot is checked before the end flag, so a state still waiting at destruction is
        // written first.
        if (!waiting_) return;  // ending, with nothing left to write
        const Render render = std::move(waiting_);
        // A moved-from std::function may still hold something; clearing it marks the slot empty.
        waiting_ = nullptr;
        const std::uint64_t state = waitingState_;
        // Raised before the lock is released, so the writer never looks idle between taking a
        // state and writing it.
        running_ = true;
        lock.unlock();
        Write(state, render);
        lock.lock();
        running_ = false;
        if (!waiting_) idle_.notify_all();
    }
}

// Why `bytes` could not be written to `file`; empty when they were.
std::string LatestFileWriter::TryWrite(const std::string& bytes) const {
    if (bytes.size() > maxBytes_)
        return fmt::format("it would be {} bytes, over the {} that are read back", bytes.size(), maxBytes_);
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return "its folder cannot be made: " + ec.message();
    if (!WriteFileAtomically(file_, bytes, beforeRename_)) return "the file could not be written";
    return {};
}

void LatestFileWriter::Write(std::uint64_t state, const Render& render) {
    std::string failure = TryWrite(render());
    std::lock_guard lock(mutex_);
    outcome_.attempted = state;
    outcome_.failing = !failure.empty();
    outcome_.failure = std::move(failure);
    // A failed try keeps the older number: with 4 stored and 5 failing, `attempted` is 5 and
    // `written` stays 4.
    if (!outcome_.failing) outcome_.written = state;
}

}  // namespace kw
