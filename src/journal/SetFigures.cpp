#include "journal/SetFigures.h"

#include <fmt/format.h>

#include <cmath>

namespace kw {

std::string ClockText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string OneDecimal(double value) { return fmt::format("{:.1f}", value); }

std::string WholeNumber(double value) {
    std::string digits = std::to_string(std::llround(std::fabs(value)));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return value < -0.5 ? "-" + digits : digits;
}

double PacePerMinute(int reps, double activeSeconds) { return activeSeconds > 0 ? reps * 60.0 / activeSeconds : 0; }

std::string ShortDate(const std::string& localDate) { return localDate.size() == 10 ? localDate.substr(5) : localDate; }

}  // namespace kw
