#include "platform/Log.h"

#include <cstdio>

namespace kw {

namespace {
void Echo(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }
}  // namespace

void Log::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) Echo(line);
}

void Log::setEcho(bool echo) {
    if (echo && !echo_)
        for (const std::string& line : lines_) Echo(line);
    echo_ = echo;
}

std::vector<std::string> Log::TakeNew() {
    std::vector<std::string> fresh(lines_.begin() + static_cast<long>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

bool Log::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace kw
