/*
 * Holds at most kMostQueued samples until Take swaps them out.
 */
#include "engine/MotionFeed.h"

namespace kw {

void MotionFeed::Queue(const MotionSample& sample) {
    if (queued_.size() >= kMostQueued) queued_.erase(queued_.begin());
    queued_.push_back(sample);
}

void MotionFeed::SetWanted(bool wanted) {
    if (wanted == wanted_) return;
    // Stored before the call, so a listener that asks wanted() sees the new value.
    wanted_ = wanted;
    if (wantedListener_) wantedListener_(wanted);
}

std::vector<MotionSample> MotionFeed::Take() {
    std::vector<MotionSample> taken;
    taken.swap(queued_);
    return taken;
}

}  // namespace kw
