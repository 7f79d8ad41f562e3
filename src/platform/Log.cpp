#include "platform/Log.h"

#include <cstdio>

#include "platform/Utf8.h"

namespace kw {

// Lines often carry outside text (file names, values read from files): each is
// kept as one line of well-formed UTF-8, so the terminal and the script's JSON take it.
void Log::Write(std::string_view text) {
    std::string line = PrintableText(text);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.Add(std::move(line));
}

bool Log::Contains(std::string_view text) const {
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace kw
