#include "engine/MainLoopWorker.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace kw {

namespace {

using Clock = std::chrono::steady_clock;

// Every main-loop worker alive, for the frame's pump; main thread only.
std::vector<MainLoopWorker*>& LiveWorkers() {
    static std::vector<MainLoopWorker*> live;
    return live;
}

}  // namespace

MainLoopWorker::MainLoopWorker(std::size_t capacity) : Worker(capacity) { LiveWorkers().push_back(this); }

MainLoopWorker::~MainLoopWorker() {
    Stop(Waiting::Run);
    auto& live = LiveWorkers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool MainLoopWorker::Queue(Job job, bool latest) {
    if (stopped_) return false;
    std::deque<QueuedJob> replaced;
    if (latest) TakeLatest(queue_, replaced);
    if (pending() >= capacity()) return false;
    queue_.push_back({std::move(job), latest});
    return true;
}

bool MainLoopWorker::RunOne() {
    if (running_ || queue_.empty()) return false;
    Job job = std::move(queue_.front().job);
    queue_.pop_front();
    running_ = true;
    RunJob(job);
    job = nullptr;  // what the job held goes before it counts as run
    running_ = false;
    return true;
}

void MainLoopWorker::Drain() {
    assert(!running_ && "a job waits for its own worker");
    while (RunOne()) {}
}

bool MainLoopWorker::DrainFor(std::chrono::milliseconds timeout) {
    assert(!running_ && "a job waits for its own worker");
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && RunOne()) {}
    return pending() == 0;
}

void MainLoopWorker::WaitForRoom() {
    assert(!running_ && "a job waits for its own worker");
    while (pending() >= capacity() && RunOne()) {}
}

void MainLoopWorker::Stop(Waiting waiting) {
    if (waiting == Waiting::Drop) queue_.clear();
    else Drain();
    stopped_ = true;
}

bool MainLoopWorker::PumpAll(std::chrono::microseconds budget) {
    // The first worker asked changes from one pump to the next, so that a busy
    // one cannot keep the others waiting frame after frame.
    static std::size_t first = 0;
    const auto deadline = Clock::now() + budget;
    const auto& live = LiveWorkers();
    bool ranAny = false;
    for (bool ran = true; ran;) {
        ran = false;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (!live[(first + i) % live.size()]->RunOne()) continue;
            ran = ranAny = true;
            if (Clock::now() >= deadline) break;
        }
        if (Clock::now() >= deadline) break;
    }
    ++first;
    return ranAny;
}

}  // namespace kw
