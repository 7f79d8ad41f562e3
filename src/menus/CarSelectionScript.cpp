/*
 * Runs a shop screen where a character is viewed, bought and taken into play. currentCar is the
 * zero-based index on view; the prefs hold an owned flag per index and the cash, of which
 * currentCash is a copy read when the screen starts. Pressing a character shows its figures and
 * either the play or the buy button. Buying takes two steps: PurchaseCar only opens a dialog, and
 * Yes_BuyCar_Button moves the money and sets the flag. Both ways out go through Leave, then load a
 * scene after a delay.
 */
#include "menus/CarSelectionScript.h"

#include <string>

#include "localization/Phrase.h"
#include "media/SoundManagerScript.h"
#include "menus/ChosenCar.h"
#include "engine/DelayedSceneLoad.h"
#include "engine/GameKeys.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/GameConstants.h"
#include "state/PrefKeys.h"

namespace kw {

void CarSelectionScript::Start() {
    // The shop opens on the character the player last chose.
    currentCar = ChosenCar(engine().prefs()) - 1;
    // Indexes count from 0 and carNo from 1: a stored choice of 3 gives currentCar 2 and carNo 3.
    GameConstants::carNo = currentCar + 1;
    InitialValue();
}

void CarSelectionScript::Update() {
    if (!leaving_ && BackPressed(engine().input())) BackButton_OnClick();
}

void CarSelectionScript::InitialValue() {
    currentCash = engine().prefs().GetInt(PrefKeys::cash);
    dollar_text->text = std::to_string(currentCash);
    currentLevelNumber = GameConstants::levelNo;
    levelNumber_Text->text = Phrase(engine(), "level_n", currentLevelNumber);
    // Marks the chosen character as owned, which the play button shown below relies on. It comes
    // before RemoveLockImages, which reads the same flag.
    engine().prefs().SetInt(PrefKeys::car(currentCar), 1);
    buy_Button->SetActive(false);
    play_Button->SetActive(true);
    RemoveLockImages();
    ChangeCar_Specification();
    if (auto* image = carPrev_Button->GetComponent<Image>()) image->color = Color32::Gray();
}

bool CarSelectionScript::Owned(int car) const { return engine().prefs().GetInt(PrefKeys::car(car)) == 1; }

void CarSelectionScript::RemoveLockImages() {
    for (int i = 0; i < static_cast<int>(locked.size()); ++i)
        if (Owned(i)) locked[static_cast<size_t>(i)]->SetActive(false);
}

void CarSelectionScript::ChangeCar_Specification() {
    const CarSpecification& car = carSpecification.at(static_cast<size_t>(currentCar));
    power_Text->text = car.power;
    weight_Text->text = car.weight;
    torque_Text->text = car.torque;
    damage_Text->text = car.damage + "%";
    if (Transform* priceLabel = buy_Button->transform().GetChild(0))
        if (auto* text = priceLabel->gameObject().GetComponent<Text>()) text->text = std::to_string(car.price);
}

void CarSelectionScript::PressedPlayerButton(int Player) {
    PlayClick();
    // A character button outside the list would have nothing to show.
    if (Player < 0 || Player >= static_cast<int>(carSpecification.size())) return;
    currentCar = Player;
    engine().log().Write(std::to_string(Player));
    ChangeCar_Specification();
    if (Owned(currentCar)) {
        play_Button->SetActive(true);
        buy_Button->SetActive(false);
        locked[static_cast<size_t>(currentCar)]->SetActive(false);
        // Reached only for an owned character: viewing a locked one leaves carNo and the
        // remembered choice as they were.
        GameConstants::carNo = currentCar + 1;
        RememberChosenCar(engine().prefs(), GameConstants::carNo);
    } else {
        play_Button->SetActive(false);
        buy_Button->SetActive(true);
    }
}

void CarSelectionScript::ChangeHove(Transform* levelButtonObject) {
    hover_Image->SetParent(levelButtonObject);
    hover_Image->localPosition = glm::vec3(0.0f);
}

void CarSelectionScript::PurchaseCar() {
    PlayClick();
    superHero->SetActive(false);
    const int price = carSpecification.at(static_cast<size_t>(currentCar)).price;
    engine().log().Write("total Cash: " + std::to_string(currentCash));
    engine().log().Write("current car price: " + std::to_string(price));
    // Cash equal to the price is enough: 500 against 500 opens the buy dialog and would leave 0.
    if (price > currentCash) notEnoughCash_ForCar_Dialog->SetActive(true);
    else buyCar_Dailog->SetActive(true);
}

void CarSelectionScript::Yes_BuyCar_Button() {
    PlayClick();
    CarPurchasing_Succussful();
    buyCar_Dailog->SetActive(false);
    superHero->SetActive(true);
}

void CarSelectionScript::CarPurchasing_Succussful() {
    soundManager_Script->PlayAudioClip("successfullyPurchased");
    engine().prefs().SetInt(PrefKeys::car(currentCar), 1);
    play_Button->SetActive(true);
    buy_Button->SetActive(false);
    locked[static_cast<size_t>(currentCar)]->SetActive(false);
    GameConstants::carNo = currentCar + 1;
    RememberChosenCar(engine().prefs(), GameConstants::carNo);
    // Subtracts from the copy, then stores the result: 1200 less a price of 500 shows and stores
    // 700. The price is not compared with the cash here, so PurchaseCar's check must come first.
    currentCash -= carSpecification.at(static_cast<size_t>(currentCar)).price;
    dollar_text->text = std::to_string(currentCash);
    engine().prefs().SetInt(PrefKeys::cash, currentCash);
}

void CarSelectionScript::No_BuyCar_Button() {
    PlayClick();
    buyCar_Dailog->SetActive(false);
    superHero->SetActive(true);
}

void CarSelectionScript::DialogBackButton_OnClick() {
    PlayClick();
    notEnoughCash_ForCar_Dialog->SetActive(false);
    superHero->SetActive(true);
}

void CarSelectionScript::Leave() {
    // Set first, so that Update ignores the back key while the delayed load runs and does not
    // start a second one.
    leaving_ = true;
    PlayClick();
    engine().prefs().Save();
    superHero->SetActive(false);
    loading_Image->SetActive(true);
}

void CarSelectionScript::LetsStart() {
    Leave();
    StartCoroutine(DelayToStart(2));
}

void CarSelectionScript::BackButton_OnClick() {
    Leave();
    StartCoroutine(DelayToBack(2));
}

Routine CarSelectionScript::DelayToStart(float delayTime) { return LoadSceneAfter(engine(), delayTime, "GamePlay"); }

Routine CarSelectionScript::DelayToBack(float delayTime) { return LoadSceneAfter(engine(), delayTime, "MainMenu"); }

void CarSelectionScript::UnlockAllCars() {
    // Index 0 is not touched. Only the flags change: lock images already on screen stay until
    // RemoveLockImages runs or the character is pressed.
    for (int i = 1; i <= 4; ++i) engine().prefs().SetInt(PrefKeys::car(i), 1);
}

void CarSelectionScript::PlayClick() { soundManager_Script->PlayAudioClip("buttonClick"); }

}  // namespace kw
