#pragma once
#include <initializer_list>
#include <string>

namespace kw {

class Engine;

// The text of `key` in the current language; empty when the table lacks it.
std::string TableText(Engine& engine, const std::string& key);
// `format` with "{0}", "{1}", ... replaced by the values in turn, for table
// texts that carry figures ("{0} a minute").
std::string FillIn(std::string format, std::initializer_list<std::string> values);

}  // namespace kw
