#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/WorkerJob.h"

namespace kw {

// The desktop's worker (the contract is Worker's): one thread of its own,
// started by the first job handed over, so that an owner that never hands one
// over costs no thread.
class ThreadWorker final : public Worker {
public:
    explicit ThreadWorker(std::size_t capacity = kUnbounded) : Worker(capacity) {}
    ~ThreadWorker() override { Stop(Waiting::Run); }

    void Drain() override;
    bool DrainFor(std::chrono::milliseconds timeout) override;
    void WaitForRoom() override;
    void Stop(Waiting waiting) override;
    std::size_t pending() const override;

private:
    bool Queue(Job job, bool latest) override;
    void Run();
    // Under `mutex_`.
    bool Settled() const { return queue_.empty() && !running_; }

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job has come, or the stop
    std::condition_variable ran_;   // a job has run
    std::deque<QueuedJob> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kw
