/*
 * Stores audio requests as records instead of playing them, and finds this device behind the
 * engine's audio interface.
 */
#include "engine/HeadlessAudioDevice.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

void HeadlessAudioDevice::Submit(const AudioRequest& request) {
    // Names are copied, so a record outlives its source and clip.
    records_.Add({request.source ? request.source->gameObject().name() : std::string(),
                        request.clip ? request.clip->name : std::string(), request.kind, request.audible,
                        request.carriedOut});
}

HeadlessAudioDevice* HeadlessAudioDevice::Of(Engine& engine) { return dynamic_cast<HeadlessAudioDevice*>(&engine.audio()); }

}  // namespace kw
