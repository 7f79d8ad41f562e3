/*
 * Turns each audio request into a record and keeps them all until cleared; taken_ marks how many
 * TakeNew has already handed out.
 */
#include "platform/HeadlessAudioDevice.h"

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kw {

void HeadlessAudioDevice::Submit(const AudioRequest& request) {
    // Names are copied, so a record stays readable after its source or clip is gone.
    records_.push_back({request.source ? request.source->gameObject().name() : std::string(),
                        request.clip ? request.clip->name : std::string(), request.kind, request.audible,
                        request.carriedOut});
}

std::vector<HeadlessAudioDevice::Record> HeadlessAudioDevice::TakeNew() {
    // With five records and taken_ at 3, this returns the last two.
    std::vector<Record> fresh(records_.begin() + static_cast<std::ptrdiff_t>(taken_), records_.end());
    taken_ = records_.size();
    return fresh;
}

HeadlessAudioDevice* HeadlessAudioDevice::Of(Engine& engine) { return dynamic_cast<HeadlessAudioDevice*>(&engine.audio()); }

}  // namespace kw
