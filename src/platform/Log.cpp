#include "platform/Log.h"

#include <cstdio>

namespace kw {

void Log::Write(std::string_view line) {
    lines_.Add(std::string(line));
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::Contains(std::string_view text) const {
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace kw
