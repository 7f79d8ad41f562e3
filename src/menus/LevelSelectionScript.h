#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace kw {

class Button;
class GameObject;
class SoundManagerScript;
class Text;

// The level-selection screen of the main menu scene: a strip of level buttons
// over two pages with a lock over every level not yet unlocked, the lock dialog,
// start (the gameplay scene two seconds later), back to the main menu, and the
// ways to unlock levels here: a rewarded video (up to level 7) and the cheat day
// (one more level).
class LevelSelectionScript : public Component {
public:
    GameObject* levelPanel = nullptr;
    GameObject* gameExplain = nullptr;
    GameObject* unlockLevel = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    GameObject* loadingImage = nullptr;
    GameObject* mainMenu_Objects = nullptr;
    GameObject* levelSelection_UI = nullptr;
    GameObject* mainMenu_UI = nullptr;
    GameObject* lockDialog = nullptr;
    std::vector<GameObject*> locked_Images;  // level n's lock at n - 1
    GameObject* levelImage_Child = nullptr;   // the strip that slides between pages
    std::vector<Button*> levelButton;         // level n's button at n - 1
    GameObject* prevLevel_Button = nullptr;
    GameObject* nextLevel_Button = nullptr;
    GameObject* cheatButtonText = nullptr;
    std::int32_t UnLockedLevelNumber = 1;
    GameObject* CheatDayButton = nullptr;
    Text* cashText = nullptr;

    static constexpr float kPageWidth = 1000;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kAllLevelsOpen = 7;  // "unlocklevel" from which the unlock offers go
    static constexpr double kStartDelaySeconds = 2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void InitialValue();
    void RemoveLockImages();
    void NextButton_OnClick();
    void PreviousButton_OnClick();
    void makeReadyToClick();
    void PressedLeveButton_OnClick(int pressedLeveNumber);
    void Locked_OKBUtton_OnClick();
    void ChangerButton_OnClick();
    void StartButton_OnClick();
    Routine StartDelay(float delayTime);
    void BackButton_OnClick();
    void UnLockLevels();
    void CheatDay();
    void VideoReward();
    Routine cheatButtonTextDelay();

private:
    void Click();
    void ReportState(std::int32_t code);
    void Slide(float by);
    void GrantUnlockReward();

    std::int32_t currentLevelNumber = 1;
    std::int32_t ii = 0;
    bool readyToClick = true;
};

}  // namespace kw
