#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/DataFolderLock.h"
#include "engine/LatestFileWriter.h"

namespace kw {

class Log;

// What a key of the store must hold where the game knows it: a text, or a
// whole number from `min` to `max`.
struct PreferenceRule {
    bool text = false;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};
// The rule for a key; none for a key the game does not know (kept as it is).
using PreferenceRules = std::function<std::optional<PreferenceRule>(const std::string& key)>;

// The persistent key-value store: integers and strings by exact key. Kept as one
// JSON file, replaced atomically by a writer of its own, so no frame
// waits on the disk. The engine hands the newest state to the writer at the end
// of any frame in which a value changed, so a crash loses at most the last
// moment's change; Save and the destructor wait until the state is on storage.
//
// A file that cannot be used as it is (not a plain file of the data folder,
// too large, unreadable, not a JSON object, or holding values of the wrong kind,
// outside 32 bits or outside their key's rule) is set aside beside it with one
// log line; the store keeps whatever values in it are sound (numbers out of
// range at the nearest end of their range) and writes them back.
class Preferences {
public:
    // Larger files are refused: the game's own store is well under a kilobyte.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;

    // ReadOnly for a process that does not own the data folder: it reads the
    // file, keeps its changes in memory, and never writes, renames, sets aside
    // or tidies anything.
    Preferences(std::filesystem::path file, Log& log, DataFolderAccess access = DataFolderAccess::Write,
                PreferenceRules rules = {});
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Writes the last change before the store goes.
    ~Preferences();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to storage, unless storage holds this state already, and
    // waits until it is there. Returns false
    // (with a log line) on failure, and false (quietly: the engine said why at
    // start) when read-only.
    bool Save();
    // Hands the newest state to the writer when storage lacks it, and returns at
    // once; retries a write that failed. The engine calls it every frame.
    void SaveInBackground();
    // Blocks until every state handed to the writer so far has been tried,
    // handing over nothing new (tests and tools; never for a frame).
    void WaitUntilWritten();

    // Whether storage lacks the newest state: a change not yet written, or a
    // write that failed. Never when read-only: nothing is owed to storage then.
    bool dirty() const;
    const std::filesystem::path& file() const { return file_; }
    using Value = std::variant<int, std::string>;
    const std::map<std::string, Value>& values() const { return values_; }

    // The store's file contents for `values`, and `values` read back from them
    // (with why they are not sound as they stand; empty when they are).
    static std::string Render(const std::map<std::string, Value>& values);
    static std::map<std::string, Value> Parse(const std::string& bytes, const PreferenceRules& rules,
                                              std::string& unsound);

    // Runs between the temp write and the rename of every save, on the writer
    // (tests kill the process there). Set before the first save.
    void setBeforeRenameHook(std::function<void()> hook) { writer_.setBeforeRename(std::move(hook)); }

private:
    void Load();
    void SetAside(const std::string& why);
    void Set(std::string key, Value value);
    void RemoveTempsOfCutSaves();
    void Changed() { ++state_; }
    void Offer();
    void ReportOutcome();

    std::filesystem::path file_;
    Log& log_;
    DataFolderAccess access_;
    PreferenceRules rules_;
    std::map<std::string, Value> values_;
    std::uint64_t state_ = 0;    // the number of the newest state: one more each change
    std::uint64_t offered_ = 0;  // the newest state handed to the writer
    bool saveFailing_ = false;
    LatestFileWriter writer_;
};

}  // namespace kw
