/*
 * Each Job is shared between the owner's queue and the worker's task, and `done` hands its
 * duration from one to the other.
 */
#include "media/TrackMeasurer.h"

namespace kw {

bool TrackMeasurer::TryMeasure(const std::filesystem::path& file) {
    auto job = std::make_shared<Job>();
    job->file = file;
    const bool queued = worker_.TrySubmit([job, &stopping = stopping_] {
        if (!stopping.load(std::memory_order_relaxed)) job->duration = ReadMp3Duration(job->file);
        job->done.store(true, std::memory_order_release);
    });
    if (queued) jobs_.push_back(std::move(job));
    return queued;
}

std::optional<TrackMeasurer::Measured> TrackMeasurer::TakeMeasured() {
    // The acquire pairs with the worker's release store, so a duration is read only once fully
    // written.
    if (jobs_.empty() || !jobs_.front()->done.load(std::memory_order_acquire)) return std::nullopt;
    Measured measured{std::move(jobs_.front()->file), jobs_.front()->duration};
    jobs_.pop_front();
    return measured;
}

}  // namespace kw
