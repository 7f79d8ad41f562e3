/*
 * Turns clock readings into moments a WallTime can hold, and moments into the date and time
 * strings the journal works with. A system reading passes through WallTimeOf, which holds it in
 * range, before LocalDate names its calendar day. Date strings go back through DayOf to whole days
 * for arithmetic, and DateString writes the result.
 */
#include "journal/JournalClock.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <time.h>

namespace kw {

using namespace std::chrono;

// Read from the kernel in seconds: system_clock::now() counts nanoseconds in
// 64 bits and wraps round past 2262.
WallTime SystemJournalClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    bool outside = false;
    const WallTime moment = WallTimeOf(now.tv_sec, now.tv_nsec, outside);
    // Set but not cleared, so one reading out of range stays reported by clamped() after later
    // good ones.
    if (outside) clamped_ = true;
    return moment;
}

WallTime WallTimeOf(long long seconds, long nanoseconds, bool& clamped) {
    // From the first whole day: the date of a moment before it cannot be worked out.
    constexpr long long first = duration_cast<std::chrono::seconds>(ceil<days>(WallTime::min().time_since_epoch())).count();
    constexpr long long last = floor<std::chrono::seconds>(WallTime::max().time_since_epoch()).count();
    clamped = seconds < first || seconds > last;
    if (seconds < first) return WallTime(std::chrono::seconds(first));
    // The largest count ends 0.854775807 s into its last second, so adding 0.9 s there would wrap;
    // that second is given whole and does not count as clamped.
    if (seconds >= last) return WallTime(std::chrono::seconds(last));  // its nanoseconds could overflow
    // A clock may count coarser than nanoseconds (a browser's counts microseconds).
    return WallTime(
        duration_cast<WallTime::duration>(std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds)));
}

std::string SystemJournalClock::LocalDate(WallTime moment) const {
    const std::time_t t = system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    // A tm counts years from 1900 and months from 0: 126, 11, 24 is 2026-12-24.
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// With an offset of two hours, 23:30 UTC falls on the next day's date.
std::string SetJournalClock::LocalDate(WallTime moment) const { return DateString(floor<days>(moment + offset_)); }

std::string UtcStamp(WallTime moment) {
    // Floor rounds towards the past, so one second before 1970 gives 1969-12-31 and 23:59:59, not
    // a negative time.
    const sys_days day = floor<days>(moment);
    const hh_mm_ss<seconds> time{floor<seconds>(moment - day)};
    return fmt::format("{}T{:02}:{:02}:{:02}Z", DateString(day), time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}

WallTime UtcMoment(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
           minutes{minute} + seconds{second};
}

std::string DateString(sys_days day) {
    const year_month_day date{day};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

sys_days DayOf(const std::string& date) {
    int y = 0;
    unsigned m = 0, d = 0;
    const char* p = date.data();
    const char* end = p + date.size();
    auto number = [&](auto& out) {
        auto [next, ec] = std::from_chars(p, end, out);
        p = next;
        return ec == std::errc();
    };
    if (!number(y) || p == end || *p++ != '-' || !number(m) || p == end || *p++ != '-' || !number(d)) return sys_days{};
    // "2026-02-30" parses as numbers but fails ok(), so it too gives 1970-01-01.
    const year_month_day parsed{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
    return parsed.ok() ? sys_days{parsed} : sys_days{};
}

std::string DaysBefore(const std::string& date, int count) { return DateString(DayOf(date) - days{count}); }

}  // namespace kw
