#include "platform/Preferences.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace kw {

using nlohmann::json;

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { Load(); }

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return SetAside("unreadable");
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) values_[key] = value.get<int>();
        else if (value.is_string()) values_[key] = value.get<std::string>();
        else return SetAside("a value of an unknown kind under \"" + key + "\"");
    }
}

void Preferences::SetAside(const std::string& why) {
    values_.clear();
    const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    const std::filesystem::path aside = file_.string() + fmt::format(".corrupt-{}", stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    log_.Write(fmt::format("Preferences file {} is {}; set aside as {}, starting empty", file_.string(), why,
                           aside.filename().string()));
}

// A key that holds a text gives the default, just as a missing key does.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[MendedUtf8(key)] = value;
    dirty_ = true;
}

// The file is JSON, which holds only UTF-8: a value from outside is mended as it comes in,
// so that what is read back is what is saved.
void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[MendedUtf8(key)] = MendedUtf8(value);
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void Preferences::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    json doc = json::object();
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& entry : values_)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!WriteFileAtomically(file_, doc.dump(1), beforeRename_)) {
        // The engine retries at the end of every frame: one line per run of failures, not one a frame.
        if (!saveFailing_) log_.Write(fmt::format("Could not save preferences to {}", file_.string()));
        saveFailing_ = true;
        return false;
    }
    if (saveFailing_) log_.Write(fmt::format("Saved preferences to {} again", file_.string()));
    saveFailing_ = false;
    dirty_ = false;
    return true;
}

}  // namespace kw
