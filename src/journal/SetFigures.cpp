/*
 * Formats times, numbers, paces and dates as short text without consulting a locale.
 */
#include "journal/SetFigures.h"

#include <fmt/format.h>

#include <cmath>

namespace kw {

std::string ClockText(double seconds) {
    // Rounding comes before the split, so 59.6 gives "1:00" and not "0:60"; negative times show as
    // "0:00".
    const long whole = std::lround(std::max(0.0, seconds));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string OneDecimal(double value) { return fmt::format("{:.1f}", value); }

std::string WholeNumber(double value) {
    const std::string digits = std::to_string(std::llround(std::fabs(value)));
    // Values that round to zero, such as -0.4, get no minus sign.
    std::string grouped = value <= -0.5 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

double PacePerMinute(int reps, double activeSeconds) { return activeSeconds > 0 ? reps * 60.0 / activeSeconds : 0; }

std::string ShortDate(const std::string& localDate) { return localDate.size() == 10 ? localDate.substr(5) : localDate; }

}  // namespace kw
