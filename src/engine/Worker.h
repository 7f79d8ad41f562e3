#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace kw {

// A serial job queue: the jobs handed to it run one at a time, in the order
// they were handed over, away from the frame's own work, so that no frame waits
// on a disk or a decode.
//
// Two implementations keep this one contract, and the build chooses which the
// game makes (MakeWorker; the CMake option KW_WORKERS): ThreadWorker runs the
// jobs on a thread of its own (the desktop's), MainLoopWorker on the main thread
// between frames, from PumpWorkers (a browser build without threads). Code that
// uses a worker must be right with either, so it counts on no more than this:
//
// - Every call is the owner's, made on one thread (the main thread, for the
//   main-loop one). A job runs on the worker's thread, or on the owner's inside
//   PumpWorkers or one of the waits below: it carries everything it touches (or
//   locks what it shares with the owner) and never calls its own worker.
// - A job is destroyed, with all it holds, as soon as it has run (or been
//   dropped), before it stops counting in `pending`.
// - A job must not throw: an exception escaping a job ends the program
//   (std::terminate) with either implementation.
// - Nothing runs before it is handed over, and nothing runs after Stop returns.
//   The worker's end is Stop(Waiting::Run). An owner whose jobs touch its own
//   members calls Stop in its own destructor, before any member is destroyed, so
//   that the order of its members never matters.
// - The waits (Drain, DrainFor, WaitForRoom, Stop) block on a condition with the
//   thread one and run the jobs themselves with the main-loop one; none sleeps.
//   Without a wait, the thread one runs a job as soon as it can, the main-loop
//   one only from PumpWorkers, which the engine calls once a frame.
class Worker {
public:
    using Job = std::function<void()>;
    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
    // What Stop does with the jobs still waiting (the one running always ends).
    enum class Waiting { Run, Drop };

    explicit Worker(std::size_t capacity) : capacity_(capacity) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    virtual ~Worker() = default;

    // Queues `job` last; false, and the job dropped unrun, when `capacity` jobs
    // are already waiting or running, or once the worker has stopped.
    bool TrySubmit(Job job) { return Queue(std::move(job), false); }
    // Latest wins: as TrySubmit, but first drops, unrun, the job still waiting
    // that was handed over this way, so that a run of them costs one job. A job
    // already running, or handed over with TrySubmit, is never dropped.
    bool SubmitLatest(Job job) { return Queue(std::move(job), true); }
    // Blocks until every job handed over so far has run.
    virtual void Drain() = 0;
    // As Drain, for about `timeout` at most: false if a job was still waiting or
    // running then (a job under way on the main loop runs to its end first).
    virtual bool DrainFor(std::chrono::milliseconds timeout) = 0;
    // Blocks until fewer than `capacity` jobs are waiting or running.
    virtual void WaitForRoom() = 0;
    // Ends the worker: runs or drops the jobs still waiting, waits for the one
    // running, and refuses every job handed over after. A second call does nothing.
    virtual void Stop(Waiting waiting) = 0;
    // Jobs waiting or running.
    virtual std::size_t pending() const = 0;
    std::size_t capacity() const { return capacity_; }

private:
    // TrySubmit's and SubmitLatest's work; `latest` for the latter.
    virtual bool Queue(Job job, bool latest) = 0;

    const std::size_t capacity_;
};

// A worker of the kind this build uses; the thread one unless built with KW_WORKERS=main-loop.
std::unique_ptr<Worker> MakeWorker(std::size_t capacity = Worker::kUnbounded);

// The frame loop's step for the main-loop workers: runs their jobs, taking the
// workers in turn, until none waits or `budget` is spent (at least one job, if
// any waits, so that every frame makes headway). True if a job ran. Nothing to
// do for thread workers. Main thread only.
bool PumpWorkers(std::chrono::microseconds budget);

}  // namespace kw
