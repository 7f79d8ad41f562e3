#pragma once
#include <atomic>
#include <chrono>
#include <string>

namespace kw {

using WallTime = std::chrono::system_clock::time_point;

// The journal's sense of the calendar, passed in so that tests can set it:
// the time now, and the local date ("2026-12-24") of a moment.
class JournalClock {
public:
    virtual ~JournalClock() = default;
    virtual WallTime Now() const = 0;
    virtual std::string LocalDate(WallTime moment) const = 0;
    // Whether a time it read lay outside what a WallTime holds (1677 to 2262)
    // and was given as the nearest end instead.
    virtual bool clamped() const { return false; }
};

// The machine's clock and time zone.
class SystemJournalClock final : public JournalClock {
public:
    WallTime Now() const override;
    std::string LocalDate(WallTime moment) const override;
    bool clamped() const override { return clamped_; }

private:
    mutable std::atomic<bool> clamped_{false};
};

// A clock that stands where it is put, in a zone a fixed offset from UTC.
class SetJournalClock final : public JournalClock {
public:
    explicit SetJournalClock(WallTime now, std::chrono::seconds utcOffset = {}) : now_(now), offset_(utcOffset) {}
    void Set(WallTime now) { now_ = now; }
    void Advance(std::chrono::seconds by) { now_ += by; }
    WallTime Now() const override { return now_; }
    std::string LocalDate(WallTime moment) const override;

private:
    WallTime now_;
    std::chrono::seconds offset_;
};

// A time read as seconds and nanoseconds since 1970, held to the ends of what
// a WallTime holds (nanoseconds in 64 bits: 1677-09-22 to 2262-04-11), with
// `clamped` set when it was outside; beyond them the count wraps round.
WallTime WallTimeOf(long long seconds, long nanoseconds, bool& clamped);

// "2026-12-24T09:51:36Z".
std::string UtcStamp(WallTime moment);
// A moment from a UTC calendar date and time of day, for tests and seeded histories.
WallTime UtcMoment(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

// Calendar arithmetic on local dates in the "YYYY-MM-DD" form.
std::string DateString(std::chrono::sys_days day);
std::chrono::sys_days DayOf(const std::string& date);  // 1970-01-01 for a malformed date
std::string DaysBefore(const std::string& date, int days);

}  // namespace kw
