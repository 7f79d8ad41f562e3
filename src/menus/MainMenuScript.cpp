/*
 * Drives the main menu's panels, its sound switch, its cash line and the values written on a first
 * run. Start applies the sound setting, fills in first-run values, and then either leaves the menu
 * up or swaps it for level selection, depending on a flag LevelSelectionScript sets before a game.
 * Screens change by hiding one group of objects and showing another within the scene. The sound
 * choice lives in GameConstants::isSound, and the toggle handlers bring the two audio sources in
 * line with it.
 */
#include "menus/MainMenuScript.h"

#include <array>

#include "host/Constant.h"
#include "media/SoundManagerScript.h"
#include "menus/GameUtilities.h"
#include "engine/GameKeys.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "state/GameConstants.h"
#include "localization/Phrase.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

constexpr int kMainMenuShownState = 1;
constexpr char kSettingLine[] = "*** Setting Button ***";

// The figure slider's steps: above each threshold that figure is the one shown.
constexpr float kFatAbove = 0.1f;
constexpr float kOkAbove = 0.3f;
constexpr float kSmartAbove = 0.6f;
constexpr float kOverSmartAbove = 0.9f;

// A source that was not found is skipped, so the switch still works on the other one.
void SwitchSource(AudioSource* source, bool on) {
    if (source) source->setEnabled(on);
}

}  // namespace

std::span<const MainMenuScript::FirstRunValue> MainMenuScript::FirstRunValues() {
    // Static, because the returned span merely points at the array, which must outlive the call.
    static const std::array<FirstRunValue, 5> values = {{
        {PrefKeys::xplevel, 500},
        {PrefKeys::cash, 1000},
        {PrefKeys::unlocklevel, 1},
        {PrefKeys::steeringmode, std::string("wheel")},
        {PrefKeys::initialvalue, 1},
    }};
    return values;
}

void MainMenuScript::Start() {
    if (GameConstants::isSound) SwitchSoundOn();
    else SwitchSoundOff();

    InitialValues();

    if (GameConstants::goingToLevelSelection) {
        SetShown(mainMenu_UI, false);
        SetShown(MainMenu_Objects, false);
        SetShown(levelSelection_UI, true);
        // Used up here, so a later load shows the menu unless a game has set it again.
        GameConstants::goingToLevelSelection = false;
    }
    // Level selection reports its own state when it opened instead.
    if (mainMenu_UI && mainMenu_UI->activeSelf())
        if (Constant* bridge = Constant::instance.get()) bridge->changeState(kMainMenuShownState);
}

void MainMenuScript::Update() {
    // Asks for the whole hierarchy, so a shop under a hidden parent does not count as open and
    // block the back key.
    const bool inShop = characterShop_UI && characterShop_UI->activeInHierarchy();
    if (BackPressed(engine().input()) && !inShop) Exit_Button();
    // Refreshed every frame, so a change to the saved cash shows without anyone notifying the
    // menu.
    ShowCash();
}

void MainMenuScript::InitialValues() {
    Preferences& prefs = engine().prefs();
    // A missing marker reads as 0 and means a first run. The list's last entry sets it to 1, so
    // later starts leave the player's cash and levels alone.
    if (prefs.GetInt(PrefKeys::initialvalue, 0) == 0) {
        for (const auto& [key, value] : FirstRunValues()) {
            // get_if gives null for a value that is not an int, which is then taken as a string;
            // std::get would throw on a third type.
            if (const int* number = std::get_if<int>(&value)) prefs.SetInt(key, *number);
            else prefs.SetString(key, std::get<std::string>(value));
        }
    }
    ShowCash();
}

void MainMenuScript::ShowCash() {
    if (cashText) cashText->text = Phrase(engine(), "cash_amount", engine().prefs().GetInt(PrefKeys::cash, 0));
}

void MainMenuScript::Click() {
    if (soundManager_Script) soundManager_Script->PlayAudioClip("buttonClick");
}

void MainMenuScript::Exit_Button() {
    Click();
    SetShown(MainMenu_Objects, false);
    SetShown(exit_Dialog, true);
}

// Undoes Exit_Button: the menu objects it hid come back and the dialog goes.
void MainMenuScript::No_ExitButton_OnClick() {
    Click();
    SetShown(MainMenu_Objects, true);
    SetShown(exit_Dialog, false);
}

void MainMenuScript::Yes_ExitButton_OnClick() {
    engine().log().Write("*** Application Quit ***");
    Click();
    engine().app().Quit();
}

void MainMenuScript::PlayButton_OnClick() {
    Click();
    SetShown(MainMenu_Objects, false);
    SetShown(mainMenu_UI, false);
    SetShown(levelSelection_UI, true);
}

void MainMenuScript::ProgressButton_OnClick() {
    Click();
    SetShown(MainMenu_Objects, false);
    SetShown(mainMenu_UI, false);
    SetShown(progress_UI, true);
}

void MainMenuScript::Setting_Button_Onclick() {
    engine().log().Write(kSettingLine);
    SetShown(MainMenu_Objects, false);
    Click();
    SetShown(SettingPannel, true);
}

void MainMenuScript::SettingOK_Button_Onclick() {
    engine().log().Write(kSettingLine);
    SetShown(MainMenu_Objects, true);
    Click();
    SetShown(SettingPannel, false);
}

void MainMenuScript::RateUsButton_OnClick() {
    Click();
    GameUtilities::rateUsLink(engine());
}

// The caller supplies the address; unlike the rating link, it is not built by GameUtilities.
void MainMenuScript::MoreAppsButton_OnClick(const std::string& i) {
    Click();
    engine().app().OpenURL(i);
}

void MainMenuScript::PrivateUrl(const std::string& i) {
    engine().app().OpenURL(i);
    Click();
}

// Looked up by name on each call, not kept. Null when the object or its AudioSource is missing,
// which SwitchSource accepts.
AudioSource* MainMenuScript::MenuSource() const {
    GameObject* object = engine().Find(kMenuSourceName);
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

AudioSource* MainMenuScript::SoundManagerSource() const {
    GameObject* object = engine().FindWithTag(kSoundManagerTag);
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

void MainMenuScript::SwitchSoundOn() {
    SwitchSource(MenuSource(), true);
    SwitchSource(SoundManagerSource(), true);
}

void MainMenuScript::SwitchSoundOff() {
    SwitchSource(SoundManagerSource(), false);
    SwitchSource(MenuSource(), false);
}

// Each of the pair acts only for the toggle just turned on: turning the other
// one off calls that one's handler too, which then does nothing.
void MainMenuScript::SoundEnable() {
    if (!SoundEnableToggle || !SoundEnableToggle->isOn()) return;
    // Held outside this object, so Start can apply the choice again when the menu is next loaded.
    GameConstants::isSound = true;
    if (SoundDisableToggle) SoundDisableToggle->setIsOn(false);
    SwitchSoundOn();
}

void MainMenuScript::SoundDisable() {
    if (!SoundDisableToggle || !SoundDisableToggle->isOn()) return;
    GameConstants::isSound = false;
    if (SoundEnableToggle) SoundEnableToggle->setIsOn(false);
    SwitchSoundOff();
}

void MainMenuScript::WomanScrollBarOnValueChange() {
    if (!womanScrollbar) return;
    // At 0.7 the first three tests below pass and SmartWomanWoman is left showing. At 0.1 or less
    // none passes, so the figures stay as they were and just the hat is hidden.
    const float v = womanScrollbar->value();
    SetShown(hat, false);
    // Strictly above each threshold; the last that applies wins.
    if (v > kFatAbove) ShowOnlyFigure(fatWoman);
    if (v > kOkAbove) ShowOnlyFigure(OkWoman);
    if (v > kSmartAbove) ShowOnlyFigure(SmartWomanWoman);
    if (v > kOverSmartAbove) ShowOnlyFigure(OverSmartWoman);
}

void MainMenuScript::ShowOnlyFigure(GameObject* figure) {
    // One pass both shows the wanted figure and hides the other three, so repeated calls leave no
    // earlier figure up.
    for (GameObject* each : {fatWoman, OkWoman, SmartWomanWoman, OverSmartWoman}) SetShown(each, each == figure);
}

}  // namespace kw
