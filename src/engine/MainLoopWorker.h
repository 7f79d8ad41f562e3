#pragma once
#include <deque>

#include "engine/WorkerJob.h"

namespace kw {

// The worker for a build without threads (the contract is Worker's): its jobs
// run on the main thread, from PumpWorkers between frames, or from a wait,
// which runs them itself until what it waits for holds.
class MainLoopWorker final : public Worker {
public:
    explicit MainLoopWorker(std::size_t capacity = kUnbounded);
    ~MainLoopWorker() override;

    void Drain() override;
    bool DrainFor(std::chrono::milliseconds timeout) override;
    void WaitForRoom() override;
    void Stop(Waiting waiting) override;
    std::size_t pending() const override { return queue_.size() + running_; }

    // PumpWorkers' work: every live main-loop worker's jobs, within `budget`.
    static bool PumpAll(std::chrono::microseconds budget);

private:
    bool Queue(Job job, bool latest) override;
    // Runs the first job waiting; false if none waits, or one of this worker's
    // is under way already (a pump from inside one of its jobs).
    bool RunOne();

    std::deque<QueuedJob> queue_;
    bool running_ = false;
    bool stopped_ = false;
};

}  // namespace kw
