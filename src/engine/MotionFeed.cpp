#include "engine/MotionFeed.h"

namespace kw {

void MotionFeed::Queue(const MotionSample& sample) {
    if (queued_.size() >= kMostQueued) queued_.erase(queued_.begin());
    queued_.push_back(sample);
}

std::vector<MotionSample> MotionFeed::Take() {
    std::vector<MotionSample> taken;
    taken.swap(queued_);
    return taken;
}

}  // namespace kw
