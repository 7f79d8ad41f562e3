#pragma once
#include <nlohmann/json_fwd.hpp>

namespace kw {

class Engine;

// What scripts read of the game as a whole: "scene" (the running scene's name),
// "timeScale", every field of GameConstants, and LevelsChangeManager's fields
// as "LevelsChangeManager.isLevel" and "LevelsChangeManager.index".
nlohmann::ordered_json GameStateFields(const Engine& engine);

// Every saved preference, by key.
nlohmann::ordered_json SavedPreferences(Engine& engine);

// Whether `expected`, as a script writes it, matches `actual`: true/false for
// flags, numbers by value (within a ten-thousandth for fractions), texts exactly.
bool ValueMatches(const nlohmann::ordered_json& actual, const std::string& expected);

}  // namespace kw
