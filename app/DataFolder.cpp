#include "DataFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace kw {

namespace {

namespace fs = std::filesystem;

// True when `outer` is `inner` or one of its parents.
bool Holds(const fs::path& outer, const fs::path& inner) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // the trailing "" of a path ending in a separator
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p) : c;
}

}  // namespace

bool EmptyDataFolder(const fs::path& folder, std::string& error) {
    const fs::path target = Canonical(folder);
    std::error_code ec;
    std::vector<fs::path> precious{Canonical(fs::current_path(ec))};
    if (const char* home = std::getenv("HOME"); home && *home) precious.push_back(Canonical(home));
    if (target == target.root_path()) {
        error = fmt::format("--fresh-data will not empty {}: it is the root of the file system", target.string());
        return false;
    }
    for (const fs::path& p : precious) {
        if (Holds(target, p)) {
            error = fmt::format("--fresh-data will not empty {}: it holds {}", target.string(), p.string());
            return false;
        }
    }
    if (fs::exists(target, ec) && !fs::is_directory(target, ec)) {
        error = fmt::format("the data folder {} is not a folder", target.string());
        return false;
    }
    fs::create_directories(target, ec);
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(target, ec)) entries.push_back(entry.path());
    if (ec) {
        error = fmt::format("could not read the data folder {}: {}", target.string(), ec.message());
        return false;
    }
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, ec);
        if (ec) {
            error = fmt::format("could not empty the data folder: {}: {}", entry.string(), ec.message());
            return false;
        }
    }
    return true;
}

}  // namespace kw
