/*
 * Reads and writes motion recordings as comma-separated text. The reader takes one line at a time
 * and stops at the first bad one, returning the samples before it together with the error. The
 * writer uses the same column order.
 */
#include "motion/MotionCsv.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <string_view>

#include "engine/Utf8.h"

namespace kw {

namespace {

constexpr std::size_t kColumns = 7;
constexpr std::size_t kShownChars = 40;

bool ReadNumbers(std::string_view line, std::array<double, kColumns>& out) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < kColumns; ++i) {
        // The last field runs to the line's end, so an eighth column lands in it and fails as a
        // number.
        const std::size_t comma = i + 1 < kColumns ? line.find(',', at) : line.size();
        if (comma == std::string_view::npos) return false;
        std::string_view field = line.substr(at, comma - at);
        while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        const auto [stop, ec] = std::from_chars(field.data(), field.data() + field.size(), out[i]);
        // Parsing stops at the first character it cannot use: "1.5x" yields 1.5, and only the
        // check of the stop position refuses it. "nan" and "inf" do parse, hence the test for
        // finite values.
        if (ec != std::errc() || stop != field.data() + field.size() || field.empty() || !std::isfinite(out[i]))
            return false;
        at = comma + 1;
    }
    return true;
}

}  // namespace

MotionRecording ReadMotionCsv(std::istream& in) {
    MotionRecording recording;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines still count, so an error's line number matches the file.
        if (line.empty() || (number == 1 && line == kMotionCsvHeader)) continue;
        std::array<double, kColumns> v{};
        if (!ReadNumbers(line, v)) {
            recording.error = fmt::format("line {}: wants seven numbers, {}, not {}", number, kMotionCsvHeader, QuotedText(line, kShownChars));
            return recording;
        }
        // Equal times pass; only a step backwards is refused.
        if (!recording.samples.empty() && v[0] < recording.samples.back().t) {
            recording.error = fmt::format("line {}: the time {} comes before the line above's {}", number, v[0], recording.samples.back().t);
            return recording;
        }
        recording.samples.push_back({v[0], {v[1], v[2], v[3]}, {v[4], v[5], v[6]}});
    }
    if (recording.samples.empty()) recording.error = "holds no samples";
    return recording;
}

void WriteMotionCsvHeader(std::ostream& out) { out << kMotionCsvHeader << '\n'; }

void WriteMotionCsvLine(std::ostream& out, const MotionSample& s) {
    // Four decimals keep time to a tenth of a millisecond; samples closer together can come out
    // with equal times, which the reader accepts.
    out << fmt::format("{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f}\n", s.t, s.accel.x, s.accel.y, s.accel.z,
                       s.gyro.x, s.gyro.y, s.gyro.z);
}

}  // namespace kw
