#pragma once
#include <initializer_list>
#include <string>

namespace kw {

class Engine;

// The text of a string-table key in the player's language, for the texts the
// game's code writes itself (titles, figures with their unit): empty when the
// language lacks the key, as a bound label would show.
std::string Phrase(Engine& engine, const std::string& key);
// The same with "{0}" in the text replaced by `figure` ("Level {0}", "{0}$").
std::string Phrase(Engine& engine, const std::string& key, long long figure);
// The same with "{0}", "{1}", ... replaced by the values in turn ("MET {0} × 3.5 × {1}").
std::string Phrase(Engine& engine, const std::string& key, std::initializer_list<std::string> values);

}  // namespace kw
