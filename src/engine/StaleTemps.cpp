/*
 * Clears out temp files whose writers can no longer finish them. The caller's function turns a
 * file name into a process id, for which TempWriterIn can parse the number part, and the file goes
 * if that process has ended or the file is too old. Errors on a single file leave it in place, and
 * an error in listing the folder ends the sweep.
 */
#include "engine/StaleTemps.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace kw {

namespace fs = std::filesystem;

namespace {

// Signal 0 delivers nothing and only tests for the process. A refusal for lack of permission means
// it exists, so ESRCH alone counts as gone.
bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

bool OlderThan(const fs::path& file, std::chrono::hours age) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    return !ec && fs::file_time_type::clock::now() - written > age;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<long> TempWriterIn(std::string_view text) {
    if (const size_t dash = text.find('-'); dash != std::string_view::npos) {
        if (!AllDigits(text.substr(dash + 1))) return std::nullopt;
        text = text.substr(0, dash);
    }
    long pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    // "4021-3" gives 4021. Zero is rejected because kill() would take it as the caller's process
    // group.
    if (!AllDigits(text) || error != std::errc() || end != text.data() + text.size() || pid <= 0) return std::nullopt;
    return pid;
}

int RemoveStaleTemps(const fs::path& folder, const TempWriterOf& writerOf) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
        const std::optional<long> writer = writerOf(it->path().filename().string());
        if (!writer || (!ProcessGone(*writer) && !OlderThan(it->path(), kStaleTempAge))) continue;
        if (fs::remove(it->path(), statusError)) ++removed;
    }
    return removed;
}

}  // namespace kw
