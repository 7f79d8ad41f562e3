/*
 * Opens a CSV file, writes its header and sets a recorder on the motion feed that appends each
 * sample.
 */
#include "MotionRecording.h"

#include <fmt/format.h>

#include "motion/MotionCsv.h"
#include "engine/MotionFeed.h"

namespace kw {

bool RecordMotionTo(const std::string& path, std::ofstream& out, MotionFeed& feed, std::string& error) {
    out.open(path, std::ios::trunc);
    if (!out) {
        error = fmt::format("cannot write the motion recording {}", path);
        return false;
    }
    WriteMotionCsvHeader(out);
    // Puts the header in the file before any sample comes.
    out.flush();
    feed.SetRecorder([&out](const MotionSample& sample) { WriteMotionCsvLine(out, sample); });
    return true;
}

}  // namespace kw
