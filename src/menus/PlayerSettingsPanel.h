#pragma once
#include "engine/Component.h"

namespace kw {

class LocalizationText;
class SoundManagerScript;
class Slider;
class Text;
class Toggle;

// The settings window's controls for the player's own settings: music and
// effects volume, text size, the joystick's side and reduced camera motion.
// Each change is saved and applied at once. The scene builds the controls at
// the saved values; the panel keeps the labels beside them up to date.
class PlayerSettingsPanel : public Component {
public:
    Slider* musicVolume_Slider = nullptr;
    Slider* effectsVolume_Slider = nullptr;
    Text* musicVolume_Text = nullptr;    // the volume as a number beside its slider
    Text* effectsVolume_Text = nullptr;
    LocalizationText* textSize_Label = nullptr;      // "Text size: 125 %" in the player's language
    LocalizationText* joystickSide_Label = nullptr;  // "Joystick: left" or "…: right"
    Toggle* reducedMotion_Toggle = nullptr;
    Toggle* moveAlong_Toggle = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;

    void Start() override;

    void MusicVolume_OnValueChanged();
    void EffectsVolume_OnValueChanged();
    void TextSize_Button_Onclick();
    void JoystickSide_Button_Onclick();
    void ReducedMotion_OnValueChanged();
    void MoveAlong_OnValueChanged();

    // The string-table keys of a text size's and a side's labels.
    static const char* TextSizeKey(int percent);
    static const char* JoystickSideKey(bool right);

private:
    template <class Edit>
    void Change(Edit change);
    void Show();
    void Click();
};

}  // namespace kw
