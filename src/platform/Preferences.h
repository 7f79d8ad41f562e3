#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/DataFolderLock.h"

namespace kw {

class Log;

// The persistent key-value store: integers and strings by exact key. Kept as one
// JSON file, replaced atomically. The engine also saves it by itself at the end
// of any frame in which a value changed, so a crash never loses what was earned.
class Preferences {
public:
    // ReadOnly for a process that does not own the data folder: it reads the
    // file, keeps its changes in memory, and never writes, renames or sets aside.
    Preferences(std::filesystem::path file, Log& log, DataFolderAccess access = DataFolderAccess::Write);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to storage now. Returns false (with a log line) on
    // failure, and false (quietly: the engine said why at start) when read-only.
    bool Save();

    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    using Value = std::variant<int, std::string>;
    const std::map<std::string, Value>& values() const { return values_; }

    // Runs between the temp write and the rename of every save (tests simulate a kill).
    void setBeforeRenameHook(std::function<void()> hook) { beforeRename_ = std::move(hook); }

private:
    void Load();
    void SetAside(const std::string& why);

    std::filesystem::path file_;
    Log& log_;
    DataFolderAccess access_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool saveFailing_ = false;
    std::function<void()> beforeRename_;
};

}  // namespace kw
