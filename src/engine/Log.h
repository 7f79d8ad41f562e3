#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/RecentRecords.h"

namespace kw {

// The engine's log: diagnostic lines only, never behaviour. Tests read it back.
// A long run keeps its newest lines (every line still goes to the echo).
class Log {
public:
    static constexpr size_t kKeptLines = 1024;

    void Write(std::string_view line);
    // Mirror every line to standard error as it is written (the desktop program
    // does); turned on, it first echoes the lines written before (those of start-up).
    void setEcho(bool echo);

    const std::vector<std::string>& lines() const { return lines_.kept(); }
    // Lines written since the previous call (for scripted play's `log`); `missed`
    // as in RecentRecords.
    std::vector<std::string> TakeNew(size_t* missed = nullptr) { return lines_.TakeNew(missed); }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.Clear(); }

private:
    RecentRecords<std::string> lines_{kKeptLines};
    bool echo_ = false;
};

}  // namespace kw
