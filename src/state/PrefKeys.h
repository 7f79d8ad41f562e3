#pragma once
#include <string>

namespace kw::PrefKeys {

// Every key of the saved preference store, matched exactly, case included.
inline constexpr char cash[] = "cash";                  // int: the player's money
inline constexpr char unlocklevel[] = "unlocklevel";    // int: highest playable level, from 1
inline constexpr char lang[] = "lang";                  // string: "zh" or "en"
inline constexpr char PlayerInfo[] = "PlayerInfo";      // int: 1 once the intake form is done
inline constexpr char PlayerName[] = "PlayerName";      // string: the member's name
inline constexpr char rateus[] = "rateus";              // int: the rate-us prompt's state
inline constexpr char initialvalue[] = "initialvalue";  // int: 1 once first-run values are written
inline constexpr char xplevel[] = "xplevel";            // int: written at first run, never read
inline constexpr char steeringmode[] = "steeringmode";  // string: written at first run, never read
inline constexpr char chosenCar[] = "chosencar";        // int: the last owned character chosen, from 1
// The player's own settings (state/PlayerSettings.h).
inline constexpr char musicvolume[] = "musicvolume";      // int: 0 to 100
inline constexpr char effectsvolume[] = "effectsvolume";  // int: 0 to 100
inline constexpr char textsize[] = "textsize";            // int: 100, 125 or 150 (per cent)
inline constexpr char joystickside[] = "joystickside";    // string: "left" or "right"
inline constexpr char reducedmotion[] = "reducedmotion";  // int: 1 keeps the follow camera from turning
inline constexpr char movealong[] = "movealong";          // int: 1 counts the player's own repetitions

// "car" followed by the shop position (0 to 4) in decimal: 1 when that character is owned.
inline std::string car(int shopPosition) { return "car" + std::to_string(shopPosition); }

}  // namespace kw::PrefKeys
