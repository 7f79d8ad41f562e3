#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kw {

// One thread of its own that runs the tasks handed to it, one at a time, in the
// order given, with at most `capacity` tasks waiting or running at once.
//
// Threads: TrySubmit, Drain, WaitForRoom, pending and the destructor are for the owner's
// thread; the tasks run on the worker's thread, which starts with the first
// task (an owner that never submits costs no thread). A task must carry
// everything it touches: nothing here locks what a task shares with the owner.
class BoundedWorker {
public:
    explicit BoundedWorker(std::size_t capacity) : capacity_(capacity) {}
    BoundedWorker(const BoundedWorker&) = delete;
    BoundedWorker& operator=(const BoundedWorker&) = delete;
    // Runs every task still waiting, then ends the thread.
    ~BoundedWorker();

    // Queues `task`; false, and the task dropped unrun, when `capacity` tasks
    // are already waiting or running.
    bool TrySubmit(std::function<void()> task);
    // Waits until every task handed over so far has run.
    void Drain();
    // Waits until fewer than `capacity` tasks are waiting or running.
    void WaitForRoom();
    // Tasks waiting or running.
    std::size_t pending() const;
    // Tasks waiting or running in every worker of the process: a script or a
    // test whose frames run faster than real time waits for none to be left.
    static std::size_t PendingEverywhere() { return everywhere_.load(std::memory_order_acquire); }
    std::size_t capacity() const { return capacity_; }

private:
    void Run();

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a task has come, or the end
    std::condition_variable ran_;   // a task has run
    std::deque<std::function<void()>> tasks_;
    std::size_t running_ = 0;
    bool ending_ = false;
    std::thread thread_;
    static inline std::atomic<std::size_t> everywhere_{0};
};

}  // namespace kw
