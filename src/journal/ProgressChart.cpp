/*
 * Turns a progress report into bar heights and a goal line on one shared scale, and picks day
 * numbers out of dates.
 */
#include "journal/ProgressChart.h"

#include <algorithm>

namespace kw {

ChartScale ScaleChart(const ProgressReport& report) {
    // Starting from the daily share keeps top above zero even when no day has activity; the goal
    // line then sits at 1 / 1.25 = 0.8.
    double longest = ChartScale::kDailyShareMinutes;
    for (const auto& day : report.days) longest = std::max(longest, day.activeMinutes);
    const double top = longest * ChartScale::kHeadroom;
    ChartScale scale;
    for (const auto& day : report.days) scale.bars.push_back(day.activeMinutes / top);
    scale.goalLine = ChartScale::kDailyShareMinutes / top;
    return scale;
}

int DayOfMonth(const std::string& localDate) {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day{DayOf(localDate)}.day()));
}

}  // namespace kw
