/*
 * Builds the settings controls and ties them to one PlayerSettingsPanel component on the same
 * window. The settings are loaded once and give each control its starting value. Each change then
 * goes from the control's listener to a panel method, which is passed no value; the panel instead
 * holds pointers to the controls and labels, filled in here.
 */
#include "scenes/PlayerSettingsBuilder.h"

#include <string>

#include "localization/LocalizationText.h"
#include "media/SoundManagerScript.h"
#include "menus/PlayerSettingsPanel.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "state/PlayerSettings.h"
#include "ui/UiBuilder.h"

namespace kw {
namespace {

// Centre of the right column: its 440-wide rows span 10 to 450, clear of the toggles, which span
// -460 to -40.
constexpr float kColumnX = 230;

// A volume: its name above, the slider, and the figure beside it, so the
// level reads as a number and not only as the bar's length.
Slider& MakeVolume(GameObject& window, const std::string& name, float y, const std::string& caption, int volume,
                   Text*& figure) {
    // The caption's lower edge is 34 above y and the slider's upper edge 32, so the two don't
    // overlap.
    MakeLabel(window, name + "Caption", Place::Centered({kColumnX, y + 54}, {440, 40}), caption, 26);
    // As tall as the buttons, so on the smallest screens it stays a fingertip high.
    Slider& slider = MakeSlider(window, name, Place::Centered({kColumnX - 60, y}, {320, 64}), 0);
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    slider.setValue(static_cast<float>(volume));  // before the panel listens: only the bar's fill follows
    // `figure` refers to the caller's pointer, so this fills the panel's own field. The text is
    // set just once here; later changes are left to the panel.
    figure = &MakeLabel(window, name + "Figure", Place::Centered({kColumnX + 170, y}, {70, 64}), std::to_string(volume), 26);
    return slider;
}

// A button whose label follows a string-table key the panel sets.
LocalizationText& MakeKeyedButton(GameObject& window, const std::string& name, float y, const char* key,
                                  std::function<void()> onClick) {
    Button& button = MakeButton(window, name, Place::Centered({kColumnX, y}, {440, 64}), "", std::move(onClick),
                                ui::kButtonAlt, 26);
    // Needs the button's label to be a child named "Text", since the result of Find is used
    // unchecked.
    auto& text = button.gameObject().transform().Find("Text")->gameObject().AddComponent<LocalizationText>();
    text.key = key;
    return text;
}

}  // namespace

void BuildPlayerSettings(GameObject& window, SoundManagerScript& sound) {
    const PlayerSettings saved = PlayerSettings::Load(window.scene().engine().prefs());
    // The listeners below capture this component by reference, so it must live as long as they can
    // fire.
    auto& panel = window.AddComponent<PlayerSettingsPanel>();
    panel.soundManager_Script = &sound;

    Toggle& reduced = MakeToggle(window, "reducedMotion_Toggle", Place::Centered({-250, -40}, {420, 60}),
                                 "Reduced camera motion", saved.reducedMotion);
    reduced.gameObject().AddComponent<Image>().color = Color32::Clear();  // the whole row takes the press
    // Added after the toggle has its saved value, so building it doesn't call the panel.
    reduced.onValueChanged.AddListener([&panel](bool) { panel.ReducedMotion_OnValueChanged(); });
    panel.reducedMotion_Toggle = &reduced;
    Toggle& moveAlong = MakeToggle(window, "moveAlong_Toggle", Place::Centered({-250, -120}, {420, 60}), "Move along",
                                   saved.moveAlong);
    moveAlong.gameObject().AddComponent<Image>().color = Color32::Clear();
    moveAlong.onValueChanged.AddListener([&panel](bool) { panel.MoveAlong_OnValueChanged(); });
    panel.moveAlong_Toggle = &moveAlong;

    Slider& music = MakeVolume(window, "musicVolume_Slider", 120, "Music volume", saved.musicVolume, panel.musicVolume_Text);
    music.onValueChanged.AddListener([&panel](float) { panel.MusicVolume_OnValueChanged(); });
    panel.musicVolume_Slider = &music;
    Slider& effects =
        MakeVolume(window, "effectsVolume_Slider", 0, "Effects volume", saved.effectsVolume, panel.effectsVolume_Text);
    effects.onValueChanged.AddListener([&panel](float) { panel.EffectsVolume_OnValueChanged(); });
    panel.effectsVolume_Slider = &effects;

    // The key is picked from the saved size, so the label matches it from the start; the panel
    // keeps the component to change the key later.
    panel.textSize_Label = &MakeKeyedButton(window, "TextSize_Button_Onclick", -90,
                                            PlayerSettingsPanel::TextSizeKey(saved.textSize),
                                            [&panel] { panel.TextSize_Button_Onclick(); });
    // The key function takes a bool, true for the right side.
    panel.joystickSide_Label = &MakeKeyedButton(window, "JoystickSide_Button_Onclick", -170,
                                                PlayerSettingsPanel::JoystickSideKey(saved.joystickSide == JoystickSide::Right),
                                                [&panel] { panel.JoystickSide_Button_Onclick(); });
}

}  // namespace kw
