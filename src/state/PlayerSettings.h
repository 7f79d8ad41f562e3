#pragma once
#include <array>

#include "engine/Scene.h"

namespace kw {

class Engine;
class Preferences;

enum class JoystickSide { Left, Right };

// The settings that fit the game to its player, kept as preferences of their
// own. Values out of range read as the nearest sound one.
struct PlayerSettings {
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    int musicVolume = 100;    // 0..100
    int effectsVolume = 100;  // 0..100
    int textSize = 100;       // one of kTextSizes, per cent
    JoystickSide joystickSide = JoystickSide::Left;
    bool reducedMotion = false;
    // The stations follow a motion sensor's repetitions, not the tap buttons.
    bool moveAlong = false;

    static PlayerSettings Load(const Preferences& prefs);
    void Save(Preferences& prefs) const;
    // What the engine itself carries out: the volumes and the text size.
    void ApplyTo(Engine& engine) const;
    // The text size after this one, the largest wrapping round to the smallest.
    int NextTextSize() const;
};

// The saved settings, applied to the engine.
void ApplySavedPlayerSettings(Engine& engine);
// The builder, after the saved settings are applied: every scene opens with them.
SceneBuilder WithPlayerSettings(SceneBuilder builder);

}  // namespace kw
