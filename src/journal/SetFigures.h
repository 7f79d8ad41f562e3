#pragma once
#include <string>

namespace kw {

// Figures the screens show for sets, the same in every language.
std::string ClockText(double seconds);      // whole seconds as "m:ss": 65.4 -> "1:05"
std::string OneDecimal(double value);       // "18.0"
std::string WholeNumber(double value);      // rounded, grouped by thousands: "12,340"
double PacePerMinute(int reps, double activeSeconds);  // 0 for no active time
std::string ShortDate(const std::string& localDate);   // "2026-12-24" -> "12-24"

}  // namespace kw
