#pragma once
#include <span>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Preferences.h"

namespace kw {

class AudioSource;
class GameObject;
class Slider;
class SoundManagerScript;
class Text;
class Toggle;

// The main menu: first-run preferences, the player's cash, play (which swaps the
// button panel for level selection), settings with the sound switch, the store
// links, the privacy page, and exit behind a confirmation. The back key opens the
// exit dialog, except in the shop, whose own back it is. Level selection lives in
// the same scene.
class MainMenuScript : public Component {
public:
    GameObject* MainMenu_Objects = nullptr;
    GameObject* mainMenu_UI = nullptr;
    GameObject* levelSelection_UI = nullptr;
    GameObject* exit_Dialog = nullptr;
    GameObject* SettingPannel = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    Text* cashText = nullptr;
    Toggle* SoundEnableToggle = nullptr;
    Toggle* SoundDisableToggle = nullptr;
    GameObject* fatWoman = nullptr;
    GameObject* OkWoman = nullptr;
    GameObject* SmartWomanWoman = nullptr;
    GameObject* OverSmartWoman = nullptr;
    Slider* womanScrollbar = nullptr;
    GameObject* hat = nullptr;
    GameObject* progress_UI = nullptr;  // the player's history, beside the menu
    GameObject* characterShop_UI = nullptr;  // the shop's screen: while it shows, back is the shop's

    // The scene's other audio source, found by this name, and the sound manager's tag.
    static constexpr char kMenuSourceName[] = "Audio Source22";
    static constexpr char kSoundManagerTag[] = "soundmanager";

    // What the first run writes, in the order it writes it: the marker that the
    // step is done comes last, so a step cut short runs again next time.
    using FirstRunValue = std::pair<const char*, Preferences::Value>;
    static std::span<const FirstRunValue> FirstRunValues();

    void Start() override;
    void Update() override;

    void InitialValues();
    void Exit_Button();
    void PlayButton_OnClick();
    void MoreAppsButton_OnClick(const std::string& i);
    void RateUsButton_OnClick();
    void Yes_ExitButton_OnClick();
    void No_ExitButton_OnClick();
    void Setting_Button_Onclick();
    void SettingOK_Button_Onclick();
    void SoundEnable();
    void SoundDisable();
    void PrivateUrl(const std::string& i);
    void WomanScrollBarOnValueChange();
    void ProgressButton_OnClick();

private:
    AudioSource* MenuSource() const;
    AudioSource* SoundManagerSource() const;
    void SwitchSoundOn();
    void SwitchSoundOff();
    void ShowCash();
    void Click();
    void ShowOnlyFigure(GameObject* figure);
};

}  // namespace kw
