/*
 * Loads a motion recording and feeds it to the game on the game's own clock, so that it plays the
 * same however fast the frames run.
 */
#include "ScriptMotion.h"

#include <sstream>

#include "BoundedFile.h"
#include "motion/MotionCsv.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Input.h"

namespace kw {
namespace {

constexpr std::size_t kLargestRecording = 64u << 20;

}  // namespace

std::vector<MotionSample> ReadScriptMotion(const std::string& path, std::string& error) {
    const BoundedFile file = ReadBoundedFile(path, "the recording", kLargestRecording);
    error = file.error;
    if (!error.empty()) return {};
    std::istringstream text(file.text);
    MotionRecording recording = ReadMotionCsv(text);
    error = recording.error;
    // A file that reads well but holds nothing would otherwise come back empty without a reason.
    if (error.empty() && recording.samples.empty()) error = path + " holds no sample";
    if (!error.empty()) return {};
    return std::move(recording.samples);
}

void PlayMotion(const std::vector<MotionSample>& samples, Engine& engine, HeadlessDriver& driver) {
    MotionFeed& feed = engine.input().motion();
    feed.SetSensorPresent(true);
    if (samples.empty()) return;
    const double first = samples.front().t;
    const double started = engine.time().unscaledTime;
    std::size_t next = 0;
    while (next < samples.size()) {
        const double now = engine.time().unscaledTime - started;
        // Times count from the first sample. With samples at 5.00, 5.01 and 5.02 the first round
        // queues only 5.00; a frame of 1/60 s later, 5.01 is due.
        for (; next < samples.size() && samples[next].t - first <= now; ++next) {
            MotionSample sample = samples[next];
            sample.t = started + (sample.t - first);  // on the game's clock, so a recording played twice still rises
            feed.Queue(sample);
        }
        // Runs after the queuing, so the last samples too get a frame before the return.
        driver.Frames(1);
    }
}

}  // namespace kw
