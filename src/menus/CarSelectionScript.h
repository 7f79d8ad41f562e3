#pragma once
#include <vector>

#include "menus/CharacterValues.h"
#include "engine/Component.h"

namespace kw {

class GameObject;
class SoundManagerScript;
class Text;
class Transform;

// The character shop: looks through the characters, buys those not owned with
// the saved cash and chooses one before playing. Ownership is saved per
// character as "car0" to "car4"; the first character is owned from the start.
class CarSelectionScript : public Component {
public:
    SoundManagerScript* soundManager_Script = nullptr;
    GameObject* loading_Image = nullptr;
    std::vector<CarSpecification> carSpecification;
    GameObject* superHero = nullptr;
    GameObject* play_Button = nullptr;
    GameObject* buy_Button = nullptr;
    GameObject* carPrev_Button = nullptr;
    Text* levelNumber_Text = nullptr;
    Text* dollar_text = nullptr;
    Transform* hover_Image = nullptr;
    GameObject* notEnoughCash_ForCar_Dialog = nullptr;
    Text* power_Text = nullptr;
    Text* weight_Text = nullptr;
    Text* torque_Text = nullptr;
    Text* damage_Text = nullptr;
    std::vector<GameObject*> locked;
    GameObject* buyCar_Dailog = nullptr;

    void Start() override;
    // The back key leaves as the back button does.
    void Update() override;

    void InitialValue();
    void RemoveLockImages();
    void ChangeCar_Specification();
    void PressedPlayerButton(int Player);
    void ChangeHove(Transform* levelButtonObject);
    void PurchaseCar();
    void Yes_BuyCar_Button();
    void No_BuyCar_Button();
    void CarPurchasing_Succussful();
    void DialogBackButton_OnClick();
    void LetsStart();
    void BackButton_OnClick();
    Routine DelayToStart(float delayTime);
    Routine DelayToBack(float delayTime);
    void UnlockAllCars();

    // The character on show, for the display that follows it.
    int shownCar() const { return currentCar; }

private:
    void PlayClick();
    bool Owned(int car) const;
    void Leave();

    int currentCash = 0;
    int currentLevelNumber = 0;
    int currentCar = 0;
    bool leaving_ = false;
};

}  // namespace kw
