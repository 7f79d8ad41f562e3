#pragma once
#include <deque>

#include "engine/Worker.h"

namespace kw {

// What both kinds of worker queue: a job, and whether it came with SubmitLatest.
struct QueuedJob {
    Worker::Job job;
    bool latest = false;
};

// Moves the waiting job that came with SubmitLatest, if there is one, from
// `queue` to `replaced` (for the caller to destroy where it likes).
void TakeLatest(std::deque<QueuedJob>& queue, std::deque<QueuedJob>& replaced);

// Runs `job`: an exception that escapes it ends the program, whichever worker runs it.
inline void RunJob(const Worker::Job& job) noexcept { job(); }

}  // namespace kw
