#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/BoundedWorker.h"

namespace kw {

// Slow work (measuring a file, decoding a picture) done on a worker of its own
// (engine/Worker.h), one job at a time, whose results come back in the order
// the jobs were handed over, so that no frame waits for it.
//
// Threads: everything here is for the owner's thread; only a job's work runs
// on the worker, which writes the job's result and then marks it done. The
// owner reads a result only after it has seen `done`. Forget and the end skip
// the jobs not started yet; the end waits only for the one running.
template <class Result>
class InOrderWorker {
public:
    explicit InOrderWorker(std::size_t capacity) : worker_(capacity) {}
    InOrderWorker(const InOrderWorker&) = delete;
    InOrderWorker& operator=(const InOrderWorker&) = delete;
    ~InOrderWorker() { Forget(); }

    // Queues `work`; false, and nothing queued, when `capacity` jobs are already waiting or running.
    bool TrySubmit(std::function<Result()> work) {
        auto job = std::make_shared<Job>();
        const bool queued = worker_.TrySubmit([job, work = std::move(work)] {
            if (!job->forgotten.load(std::memory_order_relaxed)) job->result = work();
            job->done.store(true, std::memory_order_release);
        });
        if (queued) jobs_.push_back(std::move(job));
        return queued;
    }
    // The result of the oldest job not taken yet, once it is done.
    std::optional<Result> TakeNext() {
        if (jobs_.empty() || !jobs_.front()->done.load(std::memory_order_acquire)) return std::nullopt;
        std::optional<Result> result = std::move(jobs_.front()->result);
        jobs_.pop_front();
        return result;
    }
    // Jobs handed over whose results have not been taken.
    std::size_t pending() const { return jobs_.size(); }
    // Drops every job not taken yet: those not started never run, the running one's result is thrown away.
    void Forget() {
        for (const auto& job : jobs_) job->forgotten.store(true, std::memory_order_relaxed);
        jobs_.clear();
    }

private:
    struct Job {
        std::optional<Result> result;
        std::atomic<bool> done{false};
        std::atomic<bool> forgotten{false};
    };

    std::deque<std::shared_ptr<Job>> jobs_;
    BoundedWorker worker_;
};

}  // namespace kw
