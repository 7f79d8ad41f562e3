#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/MotionSample.h"

namespace kw {

// A recording of motion samples as text: a header line, then one sample a line,
//   t_seconds,ax,ay,az,gx,gy,gz
// in seconds, m/s^2 (gravity included) and rad/s. The header may be left out.
inline constexpr const char* kMotionCsvHeader = "t_seconds,ax,ay,az,gx,gy,gz";

struct MotionRecording {
    std::vector<MotionSample> samples;
    std::string error;  // "line 3: ...", empty when every line was sound
};

MotionRecording ReadMotionCsv(std::istream& in);
void WriteMotionCsvHeader(std::ostream& out);
void WriteMotionCsvLine(std::ostream& out, const MotionSample& sample);

}  // namespace kw
