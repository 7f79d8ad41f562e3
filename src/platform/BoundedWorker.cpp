/*
 * Runs queued tasks on one thread, with the queue and running count guarded by mutex_. TrySubmit
 * adds a task and signals wake_; Run takes the oldest, runs it unlocked and signals ran_, which
 * Drain and WaitForRoom wait on.
 */
#include "platform/BoundedWorker.h"

namespace kw {

BoundedWorker::~BoundedWorker() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    // Not joinable when no task was ever accepted.
    if (thread_.joinable()) thread_.join();
}

bool BoundedWorker::TrySubmit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        // With capacity 2, one task running and one waiting turn a third away.
        if (tasks_.size() + running_ >= capacity_) return false;
        tasks_.push_back(std::move(task));
        everywhere_.fetch_add(1, std::memory_order_relaxed);
    }
    if (!thread_.joinable()) thread_ = std::thread(&BoundedWorker::Run, this);
    wake_.notify_one();
    return true;
}

void BoundedWorker::Drain() {
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
}

void BoundedWorker::WaitForRoom() {
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [this] { return tasks_.size() + running_ < capacity_; });
}

std::size_t BoundedWorker::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size() + running_;
}

void BoundedWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
        // Tested on the queue, not on ending_, so tasks still waiting at the end run first.
        if (tasks_.empty()) return;  // ending, with nothing left to run
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        ++running_;
        // Unlocked so the owner can submit or ask for pending while the task runs.
        lock.unlock();
        task();
        task = nullptr;  // what the task held goes before the next one starts
        // Pairs with the acquire load in PendingEverywhere: whoever reads zero also sees what the
        // tasks wrote.
        everywhere_.fetch_sub(1, std::memory_order_release);
        lock.lock();
        --running_;
        ran_.notify_all();
    }
}

}  // namespace kw
