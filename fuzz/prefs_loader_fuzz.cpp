// Feeds arbitrary bytes to the preference loader, with the game's own rules for
// its keys. Beyond not crashing: what loads holds to the rules, and written
// back it loads to the same values with nothing found unsound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Preferences.h"
#include "state/SavedValueRules.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

bool HoldsToItsRule(const std::string& key, const kw::Preferences::Value& value) {
    const auto rule = kw::SavedValueRule(key);
    if (!rule) return true;
    if (rule->text) return std::holds_alternative<std::string>(value);
    const int* number = std::get_if<int>(&value);
    return number && *number >= rule->min && *number <= rule->max;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string unsound;
    const auto values = kw::Preferences::Parse(bytes, kw::SavedValueRule, unsound);
    for (const auto& [key, value] : values) Require(HoldsToItsRule(key, value));

    const std::string written = kw::Preferences::Render(values);
    std::string again;
    Require(kw::Preferences::Parse(written, kw::SavedValueRule, again) == values);
    Require(again.empty());
    return 0;
}
