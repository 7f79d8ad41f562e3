/*
 * Moves the player's settings between the preferences, a plain PlayerSettings value and the
 * engine. Load brings volumes and text size into range, Save writes the fields as they stand, and
 * ApplyTo passes volumes and text scale to the engine.
 */
#include "state/PlayerSettings.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "state/PrefKeys.h"

namespace kw {
namespace {

constexpr char kLeft[] = "left";
constexpr char kRight[] = "right";

// A missing key reads as 100; a stored 130 becomes 100 and -5 becomes 0.
int Volume(const Preferences& prefs, const char* key) { return std::clamp(prefs.GetInt(key, 100), 0, 100); }

// The result is one of kTextSizes whatever was stored. On a tie the earlier entry wins, as only a
// strictly smaller distance replaces it.
int NearestTextSize(int percent) {
    int best = PlayerSettings::kTextSizes.front();
    for (int size : PlayerSettings::kTextSizes)
        if (std::abs(size - percent) < std::abs(best - percent)) best = size;
    return best;
}

}  // namespace

PlayerSettings PlayerSettings::Load(const Preferences& prefs) {
    PlayerSettings out;
    out.musicVolume = Volume(prefs, PrefKeys::musicvolume);
    out.effectsVolume = Volume(prefs, PrefKeys::effectsvolume);
    out.textSize = NearestTextSize(prefs.GetInt(PrefKeys::textsize, 100));
    // Any text other than "right" counts as left.
    out.joystickSide = prefs.GetString(PrefKeys::joystickside, kLeft) == kRight ? JoystickSide::Right : JoystickSide::Left;
    out.reducedMotion = prefs.GetInt(PrefKeys::reducedmotion, 0) == 1;
    out.moveAlong = prefs.GetInt(PrefKeys::movealong, 0) == 1;
    return out;
}

void PlayerSettings::Save(Preferences& prefs) const {
    prefs.SetInt(PrefKeys::musicvolume, musicVolume);
    prefs.SetInt(PrefKeys::effectsvolume, effectsVolume);
    prefs.SetInt(PrefKeys::textsize, textSize);
    prefs.SetString(PrefKeys::joystickside, joystickSide == JoystickSide::Right ? kRight : kLeft);
    prefs.SetInt(PrefKeys::reducedmotion, reducedMotion ? 1 : 0);
    prefs.SetInt(PrefKeys::movealong, moveAlong ? 1 : 0);
}

void PlayerSettings::ApplyTo(Engine& engine) const {
    // Dividing by a float matters: 50 gives 0.5, where integer division would give 0.
    engine.setAudioLevels({musicVolume / 100.0f, effectsVolume / 100.0f});
    engine.setTextScale(textSize / 100.0f);
}

int PlayerSettings::NextTextSize() const {
    const auto at = std::find(kTextSizes.begin(), kTextSizes.end(), textSize);
    // The last size, or one not in the list, goes on to the first.
    return at == kTextSizes.end() || at + 1 == kTextSizes.end() ? kTextSizes.front() : *(at + 1);
}

void ApplySavedPlayerSettings(Engine& engine) { PlayerSettings::Load(engine.prefs()).ApplyTo(engine); }

SceneBuilder WithPlayerSettings(SceneBuilder builder) {
    // The lambda owns the builder, as it runs after this function has returned. Settings are read
    // afresh at each build, before the scene's own objects are made.
    return [builder = std::move(builder)](Scene& scene) {
        ApplySavedPlayerSettings(scene.engine());
        builder(scene);
    };
}

}  // namespace kw
