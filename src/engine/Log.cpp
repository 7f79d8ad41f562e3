#include "engine/Log.h"

#include <cstdio>

#include "engine/Utf8.h"

namespace kw {

namespace {
void Echo(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
}  // namespace

// Lines often carry outside text (file names, values read from files): each is
// kept as one line of well-formed UTF-8, so the terminal and the script's JSON take it.
void Log::Write(std::string_view text) {
    std::string line = PrintableText(text);
    if (echo_) Echo(line);
    lines_.Add(std::move(line));
}

void Log::setEcho(bool echo) {
    if (echo && !echo_)
        for (const std::string& line : lines()) Echo(line);
    echo_ = echo;
}

bool Log::Contains(std::string_view text) const {
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace kw
