#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// The engine's log: diagnostic lines only, never behaviour. Tests read it back.
class Log {
public:
    void Write(std::string_view line);
    // Mirror every line to standard error as it is written (the desktop program
    // does); turned on, it first echoes the lines written before (those of start-up).
    void setEcho(bool echo);

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines written since the previous call (for scripted play's `log`).
    std::vector<std::string> TakeNew();
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); taken_ = 0; }

private:
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    bool echo_ = false;
};

}  // namespace kw
