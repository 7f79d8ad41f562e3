#pragma once
#include <vector>

#include "journal/SetRecord.h"

namespace kw {

// The progress chart's bars as fractions of its height: active minutes per
// day, and the line at a day's share of 150 active minutes a week. The top
// leaves room above the taller of the line and the longest day.
struct ChartScale {
    static constexpr double kWeeklyGoalMinutes = 150;
    static constexpr double kDailyShareMinutes = kWeeklyGoalMinutes / 7;
    static constexpr double kHeadroom = 1.25;

    std::vector<double> bars;  // one per day of the report, oldest first, 0..1
    double goalLine = 0;       // 0..1
};
ChartScale ScaleChart(const ProgressReport& report);

// Local-date helpers for the chart's labels.
int DayOfMonth(const std::string& localDate);

}  // namespace kw
