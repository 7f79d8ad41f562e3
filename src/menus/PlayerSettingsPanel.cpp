/*
 * Turns each control's event into a single edit of the stored settings, then brings the labels up
 * to date from the store. A handler passes Change a small function; Change loads the settings from
 * the preferences, runs the function on that copy, saves it, applies it to the engine and calls
 * Show, which loads them once more. The panel holds no settings between calls, so an edit to one
 * leaves the others as last saved.
 */
#include "menus/PlayerSettingsPanel.h"

#include <cmath>
#include <string>

#include "localization/LocalizationText.h"
#include "media/SoundManagerScript.h"
#include "engine/Engine.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "state/PlayerSettings.h"

namespace kw {

void PlayerSettingsPanel::Start() { Show(); }

void PlayerSettingsPanel::Click() {
    if (soundManager_Script) soundManager_Script->PlayAudioClip("buttonClick");
}

template <class Edit>
void PlayerSettingsPanel::Change(Edit change) {
    PlayerSettings settings = PlayerSettings::Load(engine().prefs());
    change(settings);
    settings.Save(engine().prefs());
    settings.ApplyTo(engine());
    Show();
}

void PlayerSettingsPanel::MusicVolume_OnValueChanged() {
    if (!musicVolume_Slider) return;
    // Rounded to the nearest whole number, as the cast alone would cut 69.6 down to 69 instead of
    // giving 70.
    Change([this](PlayerSettings& s) { s.musicVolume = static_cast<int>(std::lround(musicVolume_Slider->value())); });
}

void PlayerSettingsPanel::EffectsVolume_OnValueChanged() {
    if (!effectsVolume_Slider) return;
    Change([this](PlayerSettings& s) { s.effectsVolume = static_cast<int>(std::lround(effectsVolume_Slider->value())); });
}

void PlayerSettingsPanel::TextSize_Button_Onclick() {
    Click();
    Change([](PlayerSettings& s) { s.textSize = s.NextTextSize(); });
}

void PlayerSettingsPanel::JoystickSide_Button_Onclick() {
    Click();
    Change([](PlayerSettings& s) {
        s.joystickSide = s.joystickSide == JoystickSide::Left ? JoystickSide::Right : JoystickSide::Left;
    });
}

void PlayerSettingsPanel::ReducedMotion_OnValueChanged() {
    if (!reducedMotion_Toggle) return;
    Change([this](PlayerSettings& s) { s.reducedMotion = reducedMotion_Toggle->isOn(); });
}

void PlayerSettingsPanel::MoveAlong_OnValueChanged() {
    if (!moveAlong_Toggle) return;
    Change([this](PlayerSettings& s) { s.moveAlong = moveAlong_Toggle->isOn(); });
}

const char* PlayerSettingsPanel::TextSizeKey(int percent) {
    // A size between two steps takes the lower step's key: 130 gives the 125 one, and anything
    // under 125 the 100 one.
    return percent >= 150 ? "text_size_150" : percent >= 125 ? "text_size_125" : "text_size_100";
}

const char* PlayerSettingsPanel::JoystickSideKey(bool right) { return right ? "joystick_right" : "joystick_left"; }

// Writes labels only; the sliders and toggles keep the position the player gave them.
void PlayerSettingsPanel::Show() {
    const PlayerSettings settings = PlayerSettings::Load(engine().prefs());
    if (musicVolume_Text) musicVolume_Text->text = std::to_string(settings.musicVolume);
    if (effectsVolume_Text) effectsVolume_Text->text = std::to_string(settings.effectsVolume);
    if (textSize_Label) textSize_Label->key = TextSizeKey(settings.textSize);
    if (joystickSide_Label) joystickSide_Label->key = JoystickSideKey(settings.joystickSide == JoystickSide::Right);
}

}  // namespace kw
