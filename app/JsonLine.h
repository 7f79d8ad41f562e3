#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace kw {

// A JSON document on one line, for the program's reports. Text from outside that
// is not UTF-8 is written with U+FFFD in place of the bad bytes, never thrown at.
std::string JsonLine(const nlohmann::ordered_json& value);

}  // namespace kw
