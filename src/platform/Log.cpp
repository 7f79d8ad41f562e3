#include "platform/Log.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace kw {

// Lines often carry outside text (file names, values read from files): each is
// kept as one line of well-formed UTF-8, so the terminal and the script's JSON take it.
void Log::Write(std::string_view text) {
    const std::string& line = lines_.emplace_back(PrintableText(text));
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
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
