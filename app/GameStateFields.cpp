/*
 * Gives scripts a JSON view of the game's state and saved preferences, and compares such a JSON
 * value with the text a script expects.
 */
#include "GameStateFields.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <variant>

#include "engine/Engine.h"
#include "state/GameConstants.h"
#include "state/LevelsChangeManager.h"

namespace kw {

nlohmann::ordered_json GameStateFields(const Engine& engine) {
    const LevelsChangeManager& levels = LevelsChangeManager::Instance;
    // Each inner list is a pair that starts with a string, which is what makes nlohmann build an
    // object here and not an array. An ordered_json keeps the fields in the order written.
    return {
        {"scene", engine.activeSceneName()},
        {"timeScale", engine.time().timeScale},
        {"isGameOver", GameConstants::isGameOver},
        {"isGamePause", GameConstants::isGamePause},
        {"isGameStarted", GameConstants::isGameStarted},
        {"isSound", GameConstants::isSound},
        {"levelNo", GameConstants::levelNo},
        {"carNo", GameConstants::carNo},
        {"levelComplete", GameConstants::levelComplete},
        {"timeup", GameConstants::timeup},
        {"goingToLevelSelection", GameConstants::goingToLevelSelection},
        {"LevelsChangeManager.isLevel", levels.isLevel},
        {"LevelsChangeManager.index", levels.index},
    };
}

nlohmann::ordered_json SavedPreferences(Engine& engine) {
    // Made an object at once, so that with no preferences saved the result is {} and not null.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& entry : engine.prefs().values())
        std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
    return prefs;
}

bool ValueMatches(const nlohmann::ordered_json& actual, const std::string& expected) {
    if (actual.is_boolean()) return expected == (actual.get<bool>() ? "true" : "false");
    if (actual.is_number()) {
        double wanted = 0;
        const char* end = expected.data() + expected.size();
        auto [stop, ec] = std::from_chars(expected.data(), end, wanted);
        if (ec != std::errc() || stop != end || expected.empty()) return false;
        // An integer has to match exactly, though "3.0" does match 3. For a fraction of 0.5,
        // "0.50005" is close enough and "0.501" is not.
        if (actual.is_number_integer()) return actual.get<double>() == wanted;
        return std::fabs(actual.get<double>() - wanted) <= 1e-4;
    }
    if (actual.is_string()) return actual.get<std::string>() == expected;
    // Null, arrays and objects match no text.
    return false;
}

}  // namespace kw
