#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/BoundedWorker.h"
#include "platform/Mp3Info.h"

namespace kw {

// Measures how long mp3 files play on a thread of its own, one file at a time,
// in the order they were handed over, so that a slow one (no header: every
// frame is walked) never holds up a frame.
//
// Threads: everything here is for the owner's thread; only the measurement
// runs on the worker, which owns a job's path and writes its duration, then
// marks it done. The owner reads a duration only after it has seen `done`.
// The end (the panel's scene closing) skips the files not started yet and
// waits only for the one being measured.
class TrackMeasurer {
public:
    struct Measured {
        std::filesystem::path file;
        std::optional<Mp3Duration> duration;  // none: not an mp3, or unreadable
    };

    explicit TrackMeasurer(std::size_t capacity) : worker_(capacity) {}
    TrackMeasurer(const TrackMeasurer&) = delete;
    TrackMeasurer& operator=(const TrackMeasurer&) = delete;
    ~TrackMeasurer() { stopping_.store(true, std::memory_order_relaxed); }

    // Queues `file`; false, and nothing queued, when `capacity` files are already waiting.
    bool TryMeasure(const std::filesystem::path& file);
    // The oldest file handed over, once it has been measured; files come out in the order they went in.
    std::optional<Measured> TakeMeasured();
    // The oldest file handed over and not taken yet.
    const std::filesystem::path* oldest() const { return jobs_.empty() ? nullptr : &jobs_.front()->file; }
    bool idle() const { return jobs_.empty(); }

private:
    struct Job {
        std::filesystem::path file;
        std::optional<Mp3Duration> duration;
        std::atomic<bool> done{false};
    };

    std::deque<std::shared_ptr<Job>> jobs_;
    // Outlives the worker (declared before it), which reads it until its thread ends.
    std::atomic<bool> stopping_{false};
    BoundedWorker worker_;
};

}  // namespace kw
