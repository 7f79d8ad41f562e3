/*
 * Runs queued jobs one by one, in order, on a single thread. Queue adds a job and wakes Run, which
 * takes it out under the lock, runs it unlocked and then signals those waiting in Drain, DrainFor
 * or WaitForRoom. The mutex guards the queue and both flags but not `thread_`, so Queue and Stop
 * must not overlap.
 */
#include "engine/ThreadWorker.h"

namespace kw {

bool ThreadWorker::Queue(Job job, bool latest) {
    std::deque<QueuedJob> replaced;  // destroyed after the lock is let go
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        if (latest) TakeLatest(queue_, replaced);
        // The running job takes up a place as well: with a capacity of 2, one running and one
        // waiting refuse a third.
        if (queue_.size() + running_ >= capacity()) return false;
        queue_.push_back({std::move(job), latest});
    }
    if (!thread_.joinable()) thread_ = std::thread(&ThreadWorker::Run, this);
    wake_.notify_one();
    return true;
}

void ThreadWorker::Drain() {
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [this] { return Settled(); });
}

bool ThreadWorker::DrainFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return ran_.wait_for(lock, timeout, [this] { return Settled(); });
}

void ThreadWorker::WaitForRoom() {
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [this] { return queue_.size() + running_ < capacity(); });
}

void ThreadWorker::Stop(Waiting waiting) {
    std::deque<QueuedJob> dropped;
    {
        std::lock_guard lock(mutex_);
        if (waiting == Waiting::Drop) dropped.swap(queue_);
        stopping_ = true;
    }
    // Jobs are destroyed outside the lock, as what they hold may run code of its own.
    dropped.clear();
    wake_.notify_one();
    // A second Stop, such as the destructor's, finds nothing to join.
    if (thread_.joinable()) thread_.join();
}

std::size_t ThreadWorker::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void ThreadWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to run
        Job job = std::move(queue_.front().job);
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        RunJob(job);
        job = nullptr;  // what the job held goes before it counts as run
        lock.lock();
        running_ = false;
        ran_.notify_all();
    }
}

}  // namespace kw
