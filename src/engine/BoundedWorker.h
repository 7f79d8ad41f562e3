#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/Worker.h"

namespace kw {

// A worker (engine/Worker.h, whose contract holds here) that takes at most
// `capacity` tasks waiting or running at once, and counts them with those of
// every other such worker of the process, for a script or a test whose frames
// run faster than real time to wait until none is left.
class BoundedWorker {
public:
    explicit BoundedWorker(std::size_t capacity) : worker_(MakeWorker(capacity)) {}

    // Queues `task`; false, and the task dropped unrun, when `capacity` tasks
    // are already waiting or running.
    bool TrySubmit(std::function<void()> task);
    // Waits until every task handed over so far has run.
    void Drain() { worker_->Drain(); }
    // Waits until fewer than `capacity` tasks are waiting or running.
    void WaitForRoom() { worker_->WaitForRoom(); }
    // Ends the worker (the end runs every task still waiting).
    void Stop(Worker::Waiting waiting) { worker_->Stop(waiting); }
    // Tasks waiting or running.
    std::size_t pending() const { return worker_->pending(); }
    std::size_t capacity() const { return worker_->capacity(); }

    // Tasks waiting or running in every such worker of the process.
    static std::size_t PendingEverywhere();
    // Blocks until none is left, for `timeout` at most (running the main-loop
    // workers' jobs meanwhile); false if some were still left then.
    static bool DrainEverywhere(std::chrono::milliseconds timeout);

private:
    std::unique_ptr<Worker> worker_;
};

}  // namespace kw
