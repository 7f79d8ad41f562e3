#include "engine/BoundedWorker.h"

#include <condition_variable>
#include <mutex>

namespace kw {

namespace {

struct Everywhere {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t pending = 0;
};

Everywhere& everywhere() {
    static Everywhere counted;
    return counted;
}

// Counts one task from its hand-over until it has run or been dropped, when the
// last copy of the task that holds it goes (the worker destroys a task then).
struct Counted {
    Counted() {
        std::lock_guard lock(everywhere().mutex);
        ++everywhere().pending;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() {
        {
            std::lock_guard lock(everywhere().mutex);
            --everywhere().pending;
        }
        everywhere().changed.notify_all();
    }
};

}  // namespace

bool BoundedWorker::TrySubmit(std::function<void()> task) {
    return worker_->TrySubmit([task = std::move(task), counted = std::make_shared<const Counted>()] { task(); });
}

std::size_t BoundedWorker::PendingEverywhere() {
    std::lock_guard lock(everywhere().mutex);
    return everywhere().pending;
}

bool BoundedWorker::DrainEverywhere(std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (PendingEverywhere() > 0) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        // A main-loop worker's tasks run only when something runs them.
        if (PumpWorkers(std::chrono::milliseconds(5))) continue;
        std::unique_lock lock(everywhere().mutex);
        everywhere().changed.wait_until(lock, giveUp, [] { return everywhere().pending == 0; });
    }
    return true;
}

}  // namespace kw
