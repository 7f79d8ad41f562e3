#include "engine/WorkerJob.h"

#include <algorithm>

namespace kw {

void TakeLatest(std::deque<QueuedJob>& queue, std::deque<QueuedJob>& replaced) {
    // Each such job replaces the one before it, so at most one waits.
    const auto found = std::find_if(queue.begin(), queue.end(), [](const QueuedJob& queued) { return queued.latest; });
    if (found == queue.end()) return;
    replaced.push_back(std::move(*found));
    queue.erase(found);
}

}  // namespace kw
