/*
 * Keeps named numbers and texts in memory and mirrors them to a JSON file. Loading turns the file
 * into values held to their rules; an unsound file is moved aside, and what could be read from it
 * is marked for saving again. Saving hands the writer a snapshot labelled with state_, and the
 * store counts as dirty until the writer reports that same state as written. Save waits for the
 * result, while SaveInBackground only offers and looks at how earlier writes went. With read-only
 * access the file is read but never written, moved or cleared of temps.
 */
#include "engine/Preferences.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/SetAside.h"
#include "engine/StaleTemps.h"
#include "engine/StoreFile.h"
#include "engine/Utf8.h"

namespace kw {

using nlohmann::json;

namespace {

constexpr auto kIntMin = std::numeric_limits<int>::min();
constexpr auto kIntMax = std::numeric_limits<int>::max();

// A number of the file at the nearest end of the store's range.
int Saturated(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, kIntMin, kIntMax)); }
// Compared before the cast, which would otherwise wrap a large number into a wrong one. An
// unsigned number needs no lower limit.
int Saturated(std::uint64_t n) { return n > static_cast<std::uint64_t>(kIntMax) ? kIntMax : static_cast<int>(n); }
// Callers must rule out NaN and infinity first: clamping leaves a NaN as it is, and it has no int
// value.
int Saturated(double n) { return static_cast<int>(std::clamp<double>(n, kIntMin, kIntMax)); }

// A key as a log line names it: the start of a long one is enough.
std::string Shown(const std::string& key) {
    constexpr size_t kShown = 40;
    return key.size() <= kShown ? key : key.substr(0, kShown) + "...";
}

// What one value of the file becomes in the store, and why it was not
// stored as it stands (empty when it was).
struct Reading {
    // Empty when the value is dropped. A value that was only adjusted comes with both fields
    // filled.
    std::optional<Preferences::Value> value;
    std::string unsound;
};

Reading ReadValue(const std::string& key, const json& value) {
    if (value.is_string()) return {value.get<std::string>(), {}};
    // Must come before the signed case: the library's is_number_integer is true for unsigned
    // numbers too, and one past the signed 64-bit range would be misread there.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        const int stored = Saturated(n);
        // Unequal means the limit was applied: 3000000000 is stored as 2147483647 and reported.
        if (static_cast<std::uint64_t>(stored) == n) return {stored, {}};
        return {stored, fmt::format("\"{}\" {} is outside 32 bits (read as {})", Shown(key), n, stored)};
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        const int stored = Saturated(n);
        if (stored == n) return {stored, {}};
        return {stored, fmt::format("\"{}\" {} is outside 32 bits (read as {})", Shown(key), n, stored)};
    }
    if (value.is_number_float()) {
        // Whole numbers past 64 bits are read as floating point.
        const double n = value.get<double>();
        // A number written as 5.0 also lands here: it is kept as 5 but still reported. 1e20
        // becomes the largest int, and 2.5 is dropped below.
        if (std::isfinite(n) && n == std::trunc(n))
            return {Saturated(n), fmt::format("\"{}\" {} is not a 32-bit whole number (read as {})", Shown(key), value.dump(),
                                              Saturated(n))};
        return {std::nullopt, fmt::format("\"{}\" {} is not a whole number (dropped)", Shown(key), value.dump())};
    }
    return {std::nullopt, fmt::format("\"{}\" holds {}, neither a number nor a text (dropped)", Shown(key), value.type_name())};
}

// Holds `reading` to the key's rule, where there is one.
Reading Ruled(const std::string& key, Reading reading, const std::optional<PreferenceRule>& rule) {
    // A reading dropped already keeps its own reason.
    if (!rule || !reading.value) return reading;
    const bool isText = std::holds_alternative<std::string>(*reading.value);
    if (isText != rule->text)
        return {std::nullopt, fmt::format("\"{}\" holds a {} where a {} belongs (dropped)", Shown(key),
                                          isText ? "text" : "number", rule->text ? "text" : "number")};
    if (isText) return reading;
    const int n = std::get<int>(*reading.value);
    const int held = std::clamp(n, rule->min, rule->max);
    if (held == n) return reading;
    // With a rule of 0 to 10, 15 is stored as 10. This reason replaces an earlier one about 32
    // bits, and `n` is then the number already cut to that range.
    return {held, fmt::format("\"{}\" {} is outside {} to {} (read as {})", Shown(key), n, rule->min, rule->max, held)};
}

}  // namespace

std::string Preferences::Render(const std::map<std::string, Value>& values) {
    // Made an object from the start, so that an empty store is written as {} and not as null,
    // which Parse would refuse.
    json doc = json::object();
    for (const auto& entry : values) std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // dump throws on text that is not UTF-8, which is why the setters mend keys and texts
    // beforehand.
    return doc.dump(1);
}

std::map<std::string, Preferences::Value> Preferences::Parse(const std::string& bytes, const PreferenceRules& rules,
                                                             std::string& unsound) {
    std::map<std::string, Value> values;
    unsound.clear();
    // With exceptions off, bad input comes back as a discarded value, tested next.
    const json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        unsound = bytes.empty() ? "empty" : "not JSON (truncated or damaged)";
        return values;
    }
    if (!doc.is_object()) {
        unsound = fmt::format("JSON, but {} rather than an object of keys", doc.type_name());
        return values;
    }
    std::vector<std::string> problems;
    for (const auto& [key, value] : doc.items()) {
        // The type is settled before the rule is applied, so a rule only sees an int or a text.
        // Without a rule the reading passes unchanged.
        Reading reading = Ruled(key, ReadValue(key, value), rules ? rules(key) : std::nullopt);
        if (reading.value) values[key] = std::move(*reading.value);
        if (!reading.unsound.empty()) problems.push_back(std::move(reading.unsound));
    }
    if (!problems.empty()) {
        // Keeps the log line short: five problems give the count, the first three and then dots.
        constexpr size_t kNamed = 3;
        unsound = fmt::format("holding {} unsound value{}: {}", problems.size(), problems.size() == 1 ? "" : "s",
                              fmt::join(problems.begin(), problems.begin() + std::min(problems.size(), kNamed), "; "));
        if (problems.size() > kNamed) unsound += "; ...";
    }
    return values;
}

Preferences::Preferences(std::filesystem::path file, Log& log, DataFolderAccess access, PreferenceRules rules)
    : file_(std::move(file)), log_(log), access_(access), rules_(std::move(rules)), writer_(file_, kMaxFileBytes) {
    Load();
}

Preferences::~Preferences() {
    if (dirty()) Save();
}

void Preferences::Load() {
    // Only the folder's writer may clear temps; a read-only store must leave the folder as it
    // found it.
    if (access_ == DataFolderAccess::Write) RemoveTempsOfCutSaves();
    const StoreFileRead read = ReadStoreFile(file_, kMaxFileBytes);
    // values_ is still empty here, so SetAside reports defaults and marks nothing for saving.
    if (read.refused()) return SetAside(read.refusal);
    if (!read.fit()) return;
    std::string unsound;
    // Assigned before SetAside, which looks at values_ both to word its message and to decide
    // whether to save again.
    values_ = Parse(read.bytes, rules_, unsound);
    if (!unsound.empty()) SetAside(unsound);
}

void Preferences::RemoveTempsOfCutSaves() {
    const int removed = RemoveStaleTemps(file_.parent_path().empty() ? "." : file_.parent_path(),
                                             [this](std::string_view name) { return AtomicTempWriter(file_, name); });
    if (removed > 0)
        log_.Write(fmt::format("Removed {} temp file{} of {} left by saves that were cut short", removed,
                               removed == 1 ? "" : "s", file_.filename().string()));
}

void Preferences::SetAside(const std::string& why) {
    const char* from = values_.empty() ? "starting from defaults" : "starting from the values that could be read";
    if (access_ == DataFolderAccess::ReadOnly) {
        log_.Write(fmt::format("Preferences file {} is {}; {}, the file left to the folder's owner", file_.string(),
                               why, from));
        return;
    }
    // The move comes before anything is marked changed, so that the save which follows does not
    // overwrite the unsound file if it could be moved.
    const auto aside = MoveAside(file_, "corrupt");
    if (aside)
        log_.Write(fmt::format("Preferences file {} is {}; set aside as {}, {}", file_.string(), why,
                               aside->filename().string(), from));
    else
        log_.Write(fmt::format("Preferences file {} is {} and cannot be set aside ({}); {}", file_.string(), why,
                               std::generic_category().message(errno), from));
    // What was kept goes back to storage under the store's own name.
    if (!values_.empty()) Changed();
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key holding the other type is treated like a missing one; nothing is converted.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Set(MendedUtf8(key), value); }

// The file is JSON, which holds only UTF-8: a value from outside is mended as it comes in,
// so that what is read back is what is saved.
void Preferences::SetString(const std::string& key, const std::string& value) { Set(MendedUtf8(key), MendedUtf8(value)); }

// A value set to what it holds changes nothing to save: the window's place set
// again at every quit, unmoved, costs no write.
void Preferences::Set(std::string key, Value value) {
    // The comparison covers the type as well, so the number 1 and the text "1" count as different.
    if (const auto held = values_.find(key); held != values_.end() && held->second == value) return;
    values_[std::move(key)] = std::move(value);
    Changed();
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves nothing to save.
    if (values_.erase(key)) Changed();
}

void Preferences::DeleteAll() {
    values_.clear();
    Changed();
}

bool Preferences::dirty() const {
    // Always false for a read-only store, so the destructor does not try to save one.
    return access_ == DataFolderAccess::Write && writer_.outcome().written != state_;
}

void Preferences::Offer() {
    // The writer gets its own copy of the values, so later changes to the store do not reach a
    // render still to come.
    writer_.Offer(state_, [snapshot = values_] { return Render(snapshot); });
    offered_ = state_;
}

bool Preferences::Save() {
    if (access_ == DataFolderAccess::ReadOnly) return false;
    if (dirty()) Offer();  // what storage holds already is not written again
    WaitUntilWritten();
    // Still dirty after the wait means the write failed.
    return !dirty();
}

void Preferences::WaitUntilWritten() {
    writer_.WaitUntilIdle();
    ReportOutcome();
}

void Preferences::SaveInBackground() {
    if (access_ == DataFolderAccess::ReadOnly) return;
    // Comes before the early return below, so that the end of a run of failures is logged even
    // when there is nothing left to write.
    ReportOutcome();
    const LatestFileWriter::Outcome outcome = writer_.outcome();
    if (outcome.written == state_) return;
    // Tries again only if this very state failed and the writer has finished with it.
    const bool retry = outcome.failing && outcome.attempted == state_ && writer_.idle();
    // While state 5 is offered and under way, further calls do nothing; once the store moves on to
    // another state, that one is offered.
    if (offered_ != state_ || retry) Offer();
}

void Preferences::ReportOutcome() {
    // One line per run of failures, not one a frame.
    const LatestFileWriter::Outcome outcome = writer_.outcome();
    // Only a change is logged: two failures and then a success give one line for the failure and
    // one for the recovery.
    if (outcome.failing && !saveFailing_)
        log_.Write(fmt::format("Could not save preferences to {}: {}", file_.string(), outcome.failure));
    if (!outcome.failing && saveFailing_ && outcome.attempted > 0)
        log_.Write(fmt::format("Saved preferences to {} again", file_.string()));
    saveFailing_ = outcome.failing;
}

}  // namespace kw
